#pragma once
// The controller program file (.qpf): plain text, one program line per file line, every line
// ended by CR LF, no header. Lines are kept whole whatever their length; a file written with LF
// (or CR) line ends reads the same. Bytes are Latin-1, so no byte of a file is lost.
//
// The program edit holds its lines separated by LF; these functions go between that and the file.

#include <QByteArray>
#include <QString>

#include <optional>

namespace vireloom {

class ProgramFile {
public:
    /// \brief The file bytes of an edit text: each line and CR LF; a text that ends in a line
    /// break adds no empty line, and an empty text is an empty file.
    static QByteArray Encode(const QString& editText);
    /// \brief The edit text of file bytes: each line followed by LF.
    static QString Decode(const QByteArray& bytes);
    /// \brief A text with CR LF, CR CR LF, CR or LF line ends, as the edit holds it (LF).
    static QString EditText(QString text);

    /// \brief Writes \a editText to \a path, replacing the file only once it is written whole;
    /// false when the file cannot be opened or written (a read-only file included).
    static bool Write(const QString& path, const QString& editText);
    /// \brief The edit text of the file at \a path; nothing when it cannot be opened.
    static std::optional<QString> Read(const QString& path);
};

} // namespace vireloom
