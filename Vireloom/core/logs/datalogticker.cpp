/*
 * Decides from the time it is given whether a data-log job is due and which file it goes to. The
 * last stamp and the current file share one mutex; a due tick moves the stamp on and may change
 * the file.
 */
#include "datalogticker.h"

#include "core/time/englishtime.h"
#include "logfolder.h"

namespace vireloom {

void DataLogTicker::resetStamp(std::int64_t stamp)
{
    std::lock_guard lock(m_mutex);
    m_lastStamp = stamp;
}

QString DataLogTicker::DataLogFileNameFor(const QString& logFolderSetting, const LocalTime& date)
{
    return LogFolder::filePath(logFolderSetting,
                               QStringLiteral("VireloomLog") + EnglishTime::fileDate(date) + QStringLiteral(".txt"));
}

std::optional<DataLogJob> DataLogTicker::DataLogTick(std::int64_t now, const AppSettings& settings)
{
    // Returns before the stamp is touched, so a log switched on again after a long pause is due at
    // once.
    if (!settings.tasks.dataLog)
        return std::nullopt;
    std::lock_guard lock(m_mutex);
    const std::int64_t elapsed = now - m_lastStamp;
    // A clock set back behind the last job would otherwise stop the log until it caught up.
    if (elapsed < 0) {
        m_lastStamp = now;
        return std::nullopt;
    }
    // Whole minutes count: with an interval of 5, 299 seconds give 4 and are not due, 300 give 5
    // and are.
    if (elapsed / 60 < settings.tasks.guardedDataLogInterval())
        return std::nullopt;
    m_lastStamp = now;
    const LocalTime local = LocalTime::of(now);
    const bool newDailyFile = settings.tasks.dailyFile && local.hour == settings.tasks.guardedFileHour();
    // A changed log folder also takes effect only here, not at the next job.
    if (newDailyFile || m_currentFile.isEmpty())
        m_currentFile = DataLogFileNameFor(settings.tasks.logFolder, local);
    return DataLogJob{now, m_currentFile};
}

QString DataLogTicker::currentFile() const
{
    std::lock_guard lock(m_mutex);
    return m_currentFile;
}

QString DataLogTicker::currentFileOrToday(std::int64_t now, const QString& logFolderSetting) const
{
    // Takes and releases the lock inside currentFile; locking here too would deadlock, as
    // std::mutex is not recursive.
    const QString current = currentFile();
    return current.isEmpty() ? DataLogFileNameFor(logFolderSetting, LocalTime::of(now)) : current;
}

} // namespace vireloom
