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
    /// Reads record i (0 the newest) into the record; 0 or more on success, negative on failure.
    using RecordReader = std::function<int(int index, LogRecord& record)>;

    explicit LogExportWriter(QIODevice& file);

    /// \brief The controller line and the names heading; false when the file refused them.
    bool WriteHeading(const std::string& name, const std::string& addressText, const std::vector<std::string>& names);
    /// \brief Reads and writes records count-1 down to 0; stops at the first record that cannot be read
    /// or written. The number of records written.
    int WriteRecords(int count, const RecordReader& read);
    /// \brief Whether a write to the file failed.
    bool WriteFailed() const { return m_writeFailed; }

    static QByteArray ControllerLine(const std::string& name, const std::string& addressText);
    static QByteArray NamesLine(const std::vector<std::string>& names);
    static QByteArray RecordLine(const LogRecord& record);

private:
    bool Write(const QByteArray& line);

    QIODevice& m_file;
    bool m_writeFailed = false;
};

} // namespace vireloom
