#include "eventlog.h"

#include <QFile>

#include "core/time/englishtime.h"
#include "core/time/localtime.h"
#include "crlftext.h"
#include "logfolder.h"

namespace vireloom {

EventLog::EventLog(const Clock& clock, FolderSource logFolderSetting, Echo echo)
    : m_clock(clock)
    , m_logFolderSetting(std::move(logFolderSetting))
    , m_echo(std::move(echo))
{
}

QString EventLog::path() const
{
    return LogFolder::filePath(m_logFolderSetting(), fileName());
}

// The entry is written whenever there is a text, also before the Control Panel exists, so the
// start and stop lines are kept; the text is never read as a format.
void EventLog::LogEvent(const QString& text)
{
    if (text.isEmpty())
        return;
    const QString timeText = EnglishTime::eventStamp(LocalTime::of(m_clock.now()));
    if (!append(path(), QLatin1Char('\n') + timeText + text)) {
        m_echo(timeText + openFailureText());
        return;
    }
    m_echo(timeText + text);
}

bool EventLog::append(const QString& path, const QString& entry)
{
    const QByteArray bytes = CrLfText::encode(entry);
    std::lock_guard lock(m_fileMutex);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    file.write(bytes);
    return true;
}

} // namespace vireloom
