#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;

namespace vireloom {

/// \brief The controller list file (.qcf): one controller entry per line, "name (address)", no
/// header, lines ended by CR LF. Entries are controller bytes, one byte per character.
class ControllerListFile {
public:
    /// The longest piece the reader takes at once; a longer line is read in pieces of this size.
    static constexpr int kPieceLength = 1022;

    /// \brief The file's bytes for the entries, in the order given.
    static QByteArray encode(const QStringList& entries);
    /// \brief The pieces of a file as the reader takes them: each line (or each 1022-character
    /// part of a longer one) cut at its first CR or LF. Lines ended by LF alone are read alike.
    static QStringList pieces(QIODevice& file);

    /// \brief Writes the file whole or not at all; false when it cannot be written.
    static bool save(const QString& path, const QStringList& entries);
    /// \brief Reads the pieces of a file; false when it cannot be opened.
    static bool load(const QString& path, QStringList& pieces);
};

} // namespace vireloom
