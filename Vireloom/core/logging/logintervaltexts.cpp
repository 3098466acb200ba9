/*
 * Supplies the interval captions from one list built on the first call, and converts the line ends
 * of the capacity text.
 */
#include "logintervaltexts.h"

namespace vireloom {

const QStringList& LogIntervalTexts()
{
    // Order matters: index 3 must stay "15 min".
    static const QStringList texts = {
        QStringLiteral("Stop"),   QStringLiteral(" 5 min"), QStringLiteral("10 min"), QStringLiteral("15 min"),
        QStringLiteral("20 min"), QStringLiteral("30 min"), QStringLiteral("60 min"), QStringLiteral("120 min"),
    };
    return texts;
}

QString CapacityLabelText(QString capacityText)
{
    return capacityText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace vireloom
