/*
 * Converts the poll interval between stored seconds and combo text and tests the clock for a due
 * poll, falling back to 60 for values it cannot use.
 */
#include "remoteiopollinterval.h"

#include <QStringList>

namespace vireloom {

int RemoteIoPollInterval::Effective(int storedSeconds)
{
    // The interval divides the clock's seconds; a stored 0 or a negative value would divide by zero.
    return storedSeconds > 0 ? storedSeconds : 60;
}

bool RemoteIoPollInterval::IsDue(int secondOfMinute, int storedSeconds)
{
    // The count restarts each minute: 45 is due at seconds 0 and 45, so the gaps are 45 and 15; an
    // interval above 59 is due at second 0 only.
    return secondOfMinute % Effective(storedSeconds) == 0;
}

QStringList RemoteIoPollInterval::ComboItems()
{
    return {QStringLiteral("10 sec"), QStringLiteral("20 sec"), QStringLiteral("30 sec"), QStringLiteral("45 sec"),
            QStringLiteral("60 sec")};
}

QString RemoteIoPollInterval::ComboText(int storedSeconds)
{
    switch (storedSeconds) {
    case 10:
    case 20:
    case 30:
    case 45:
        return QStringLiteral("%1 sec").arg(storedSeconds);
    default:
        return QStringLiteral("60 sec");
    }
}

int RemoteIoPollInterval::FromComboText(const QString& text)
{
    const QString firstWord = text.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    bool ok = false;
    const int seconds = firstWord.toInt(&ok);
    // A negative number passes here; Effective later counts it as 60.
    return ok && seconds != 0 ? seconds : 60;
}

} // namespace vireloom
