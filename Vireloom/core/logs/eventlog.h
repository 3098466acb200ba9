#pragma once

#include <functional>
#include <mutex>

#include <QString>

#include "core/time/clock.h"

namespace vireloom {

/// \brief The event log "VireloomEvents.log": a diary of what the program did and what failed,
/// written from any thread. Each entry is a line break, the local time and the text; the same
/// line is handed to the echo (the Control Panel's activity box, through a queued signal).
class EventLog {
public:
    using FolderSource = std::function<QString()>;
    using Echo = std::function<void(const QString& line)>;

    EventLog(const Clock& clock, FolderSource logFolderSetting, Echo echo);

    /// \brief Appends one entry; an empty text writes nothing. The lock is held for the file
    /// append alone, so no caller ever waits on the user interface.
    void LogEvent(const QString& text);
    /// \brief The path of the event log for the current "Log folder" setting.
    QString path() const;

    static QString fileName() { return QStringLiteral("VireloomEvents.log"); }
    static QString openFailureText() { return QStringLiteral("Cannot open the log file.  Please check the settings."); }

private:
    bool append(const QString& path, const QString& entry);

    const Clock& m_clock;
    FolderSource m_logFolderSetting;
    Echo m_echo;
    std::mutex m_fileMutex;
};

} // namespace vireloom
