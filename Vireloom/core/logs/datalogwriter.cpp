/*
 * Formats the network's status as one run of bytes and appends it to a file, holding in memory
 * what could not be written. WriteDataLog opens the file, empties the backlog into it and only
 * then writes the new run; when any of these fails, the run goes to keep. writeBacklog and keep
 * must hold m_backlogBytes equal to the summed sizes of the queued runs, since the byte limit is
 * checked against it.
 */
#include "datalogwriter.h"

#include "core/settings/livesettings.h"
#include "core/status/networkhost.h"
#include "core/status/statuslineformatter.h"
#include "crlftext.h"
#include "eventlog.h"

namespace vireloom {

DataLogWriter::DataLogWriter(NetworkHost& network, const LiveSettings& settings, EventLog& eventLog,
                             FileOpener openFile, DataLogBacklogLimits limits)
    : m_network(network)
    , m_settings(settings)
    , m_eventLog(eventLog)
    , m_openFile(openFile ? std::move(openFile) : [](const QString& path) { return std::make_unique<QFile>(path); })
    , m_limits(limits)
{
}

QString DataLogWriter::runText(const QString& lines)
{
    QString text = lines;
    // Trims across line ends: "1,2,\r\n,\n" becomes "1,2" and one line feed, and a text of
    // separators alone becomes just a line feed.
    while (!text.isEmpty()) {
        const QChar last = text.back();
        if (last != QLatin1Char(',') && last != QLatin1Char('\t') && last != QLatin1Char('\r')
            && last != QLatin1Char('\n'))
            break;
        text.chop(1);
    }
    return text + QLatin1Char('\n');
}

QByteArray DataLogWriter::buildRun(std::int64_t runTime)
{
    const StatusStyle style = m_settings.snapshot().tasks.tabSeparatedDataLog() ? StatusStyle::TabSeparated
                                                                          : StatusStyle::CommaSeparated;
    QString lines;
    StatusLineFormatter::FormatStatus(lines, m_network.refreshedStatus(), style, runTime, runTime);
    return CrLfText::encode(runText(lines));
}

void DataLogWriter::WriteDataLog(const QString& path, std::int64_t runTime)
{
    const std::unique_ptr<QFile> file = openForAppend(path);
    const bool backlogWritten = file && writeBacklog(*file);
    // Built even when the file did not open, so the run holds the values of its own time and not
    // those of a later retry.
    QByteArray run = buildRun(runTime);
    // Behind an unwritten backlog entry the run waits too, so the file keeps the order of the runs.
    if (!backlogWritten) {
        keep(std::move(run));
        return;
    }
    if (!writeWhole(*file, run)) {
        m_eventLog.LogEvent(QStringLiteral("Cannot write to log file."));
        keep(std::move(run));
    }
}

std::unique_ptr<QFile> DataLogWriter::openForAppend(const QString& path)
{
    if (path.isEmpty())
        return nullptr;
    std::unique_ptr<QFile> file = m_openFile(path);
    // Unbuffered, so that write itself reports a full disk; with a buffer the failure could show
    // only at a later flush, after the run had been counted as written.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return nullptr;
    return file;
}

bool DataLogWriter::writeBacklog(QFile& file)
{
    while (!m_backlog.empty()) {
        if (!writeWhole(file, m_backlog.front()))
            return false;
        // An entry leaves the queue only once it is written whole; its size is taken off before
        // the pop, while front still refers to it.
        m_backlogBytes -= m_backlog.front().size();
        m_backlog.pop_front();
    }
    // An emptied backlog ends the outage, so the next overflow is reported again.
    m_overflowReported = false;
    return true;
}

// A short write is cut off again, so the file never holds half a run that is later written whole.
bool DataLogWriter::writeWhole(QFile& file, const QByteArray& bytes)
{
    const qint64 sizeBefore = file.size();
    // An error gives -1 and a short write a smaller count, so both fail this comparison.
    if (file.write(bytes) == bytes.size())
        return true;
    file.resize(sizeBefore);
    return false;
}

void DataLogWriter::keep(QByteArray run)
{
    m_backlogBytes += run.size();
    m_backlog.push_back(std::move(run));
    bool dropped = false;
    // The newest run stays even when it alone exceeds the byte limit.
    while (m_backlog.size() > 1 && (m_backlog.size() > m_limits.runs || m_backlogBytes > m_limits.bytes)) {
        m_backlogBytes -= m_backlog.front().size();
        m_backlog.pop_front();
        dropped = true;
    }
    if (dropped && !m_overflowReported) {
        m_overflowReported = true;
        m_eventLog.LogEvent(QStringLiteral("PC data log backlog full; oldest runs dropped."));
    }
}

} // namespace vireloom
