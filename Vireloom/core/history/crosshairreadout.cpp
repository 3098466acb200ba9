#include "crosshairreadout.h"

#include "core/time/englishtime.h"

namespace vireloom {

namespace {

constexpr int kTimeWidth = 30;

QString PaddedTime(int64_t stamp)
{
    // The event-log stamp is this format followed by its separating blank.
    return EnglishTime::eventStamp(LocalTime::of(stamp)).chopped(1).leftJustified(kTimeWidth);
}

} // namespace

QString CrosshairReadout::Analog(int64_t stamp, int value)
{
    return PaddedTime(stamp) + QStringLiteral("  value: ") + QString::number(value);
}

QString CrosshairReadout::OnOff(int64_t stamp)
{
    return PaddedTime(stamp);
}

QString CrosshairReadout::Ready()
{
    return QStringLiteral("Ready...  (mouse left-click : crosshairs; right click : context menu)");
}

} // namespace vireloom
