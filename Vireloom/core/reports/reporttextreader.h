#pragma once

#include <QString>

namespace vireloom {

/// Reads a text file for the reports window: lines of at most 1,023 characters (longer ones come
/// in pieces), each with its CRs and LFs trimmed at both ends and CR LF put back.
class ReportTextReader {
public:
    static constexpr qsizetype PieceLength = 1023;

    /// \brief The file's text; false when it does not open.
    static bool read(const QString& path, QString& text);
    /// \brief One line (or piece) as the window keeps it.
    static QString AppendLine(QString line);
};

} // namespace vireloom
