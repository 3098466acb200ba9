#pragma once

#include "core/reads/logrecord.h"

#include <QByteArray>

#include <functional>
#include <string>
#include <vector>

class QIODevice;

namespace vireloom {

/// Writes a controller's data log as tab-delimited text: a line naming the controller, a heading of
/// the logged names, then one line per record, the oldest first. Lines end CR LF on every platform;
/// controller and variable names go out as the Latin-1 bytes they arrived as, never through a format.
class LogExportWriter {
public:
    /// Hands the records from index `from` down to `to` (older to newer) to take, until one cannot be
    /// read or take declines; the number handed over (the controller record's ReadLogRecords).
    using RecordWalk = std::function<int(int from, int to, const std::function<bool(const LogRecord&)>& take)>;

    explicit LogExportWriter(QIODevice& file);

    /// \brief The controller line and the names heading; false when the file refused them.
    bool WriteHeading(const std::string& name, const std::string& addressText, const std::vector<std::string>& names);
    /// \brief Writes the records count-1 down to 0 as the walk hands them, the oldest first; the walk
    /// ends at the first record it cannot read, or once the file refuses. The number of records in the file.
    int WriteRecords(int count, const RecordWalk& walk);
    /// \brief Whether a write to the file failed.
    bool WriteFailed() const { return m_writeFailed; }

    static QByteArray ControllerLine(const std::string& name, const std::string& addressText);
    static QByteArray NamesLine(const std::vector<std::string>& names);
    static QByteArray RecordLine(const LogRecord& record);
    /// \brief RecordLine's text added to the end of the text.
    static void AppendRecordLine(QByteArray& text, const LogRecord& record);

private:
    bool Write(const QByteArray& line);

    QIODevice& m_file;
    bool m_writeFailed = false;
};

} // namespace vireloom
