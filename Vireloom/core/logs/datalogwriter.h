#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include <QByteArray>
#include <QFile>
#include <QString>

namespace vireloom {

class EventLog;
class LiveSettings;
class NetworkHost;

/// \brief How much the data-log backlog may hold before its oldest runs are dropped.
struct DataLogBacklogLimits {
    std::size_t runs = 10000;
    qsizetype bytes = 16 * 1024 * 1024;
};

/// \brief Writes the PC data-log runs: one line per controller, appended to the run's file.
/// A run that cannot be written waits in the backlog and goes out, in order and exactly once,
/// before the next run whose file opens. Used by the log-writer thread alone.
class DataLogWriter {
public:
    using FileOpener = std::function<std::unique_ptr<QFile>(const QString& path)>;

    DataLogWriter(NetworkHost& network, const LiveSettings& settings, EventLog& eventLog,
                  FileOpener openFile = {}, DataLogBacklogLimits limits = DataLogBacklogLimits());

    /// \brief Writes the backlog and then the run stamped `runTime` to the file.
    void WriteDataLog(const QString& path, std::int64_t runTime);
    std::size_t backlogSize() const { return m_backlog.size(); }

    /// \brief The run's text: every controller's line, the trailing separators trimmed.
    static QString runText(const QString& lines);

private:
    QByteArray buildRun(std::int64_t runTime);
    std::unique_ptr<QFile> openForAppend(const QString& path);
    bool writeBacklog(QFile& file);
    static bool writeWhole(QFile& file, const QByteArray& bytes);
    void keep(QByteArray run);

    NetworkHost& m_network;
    const LiveSettings& m_settings;
    EventLog& m_eventLog;
    FileOpener m_openFile;
    DataLogBacklogLimits m_limits;
    std::deque<QByteArray> m_backlog;
    qsizetype m_backlogBytes = 0;
    bool m_overflowReported = false;
};

} // namespace vireloom
