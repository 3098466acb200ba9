#pragma once

#include <cstdint>
#include <mutex>
#include <optional>

#include <QString>

#include "core/settings/appsettings.h"
#include "core/time/localtime.h"
#include "datalogjob.h"

namespace vireloom {

/// \brief The PC data-log tick: one job every interval, and the data-log file in use.
class DataLogTicker {
public:
    /// \brief Sets the time of the last job (start-up sets it a day back, so the first job is due).
    void resetStamp(std::int64_t stamp);
    /// \brief The job due at `now`, if any. With daily files a new dated file is taken during the
    /// file hour (or when none is set); without, the first file taken stays in use.
    std::optional<DataLogJob> DataLogTick(std::int64_t now, const AppSettings& settings);
    /// \brief The data-log file in use (empty until the first job).
    QString currentFile() const;
    /// \brief The file in use, or else today's file name (not stored), for the e-mail attachment
    /// and the reports window.
    QString currentFileOrToday(std::int64_t now, const QString& logFolderSetting) const;
    /// \brief "VireloomLog_%B_%d_%Y.txt" in the log folder for the date.
    static QString DataLogFileNameFor(const QString& logFolderSetting, const LocalTime& date);

private:
    mutable std::mutex m_mutex;
    std::int64_t m_lastStamp = 0;
    QString m_currentFile;
};

} // namespace vireloom
