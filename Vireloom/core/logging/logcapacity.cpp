/*
 * Computes how many hours a log area lasts and words the result. LogCapacityText checks the reply,
 * limits the variable count, then passes LogHours' result to FormatLogCapacity, where a negative
 * number of hours stands for no logging.
 */
#include "logcapacity.h"

#include "core/protocol/controllerreplies.h"

#include <algorithm>

namespace vireloom {

namespace {

constexpr int kLogAreaNumbers = 4; // flags, count, start, end

// Clamps to the range of int but stays in 64 bits, so the subtraction and the doubling in LogHours
// cannot overflow.
int64_t saturated32(int64_t value)
{
    return std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

} // namespace

int LogHours(int intervalIndex, int loggedCount, int64_t start, int64_t end)
{
    // 2n + 5 is odd for every n, so never 0; the difference of two 32-bit values fits 64 bits.
    const int64_t recordSize = 2 * int64_t{loggedCount} + 5;
    // Ten variables make records of 25, so an area of 30000 holds 1200 records; at index 2, six an
    // hour, that is 200 hours. Both divisions drop the remainder.
    const int64_t records = (saturated32(end) - saturated32(start)) / recordSize;
    int64_t hours = -1;
    switch (intervalIndex) {
    case 1: hours = records / 12; break;
    case 2: hours = records / 6; break;
    case 3: hours = records / 4; break;
    case 4: hours = records / 3; break;
    case 5: hours = records / 2; break;
    case 6: hours = records; break;
    case 7: hours = records * 2; break;
    default: return -1;
    }
    return static_cast<int>(saturated32(hours));
}

QString FormatLogCapacity(int loggedCount, int hours)
{
    if (hours < 0)
        return QStringLiteral("not logging...");
    QString text = loggedCount == 1 ? QStringLiteral("1\tvariable\r\n")
                                    : QStringLiteral("%1\tvariables\r\n").arg(loggedCount);
    text += hours == 1 ? QStringLiteral("1\ttotal hour\r\n") : QStringLiteral("%1\ttotal hours\r\n").arg(hours);
    // 200 hours give 8 days and a rest of 8, shown as "(8 days 8 hours)"; below 24 hours the text
    // ends before the parentheses.
    const int days = hours / 24;
    const int rest = hours % 24;
    if (days < 1)
        return text;
    text += days == 1 ? QStringLiteral("(1 day ") : QStringLiteral("(%1 days ").arg(days);
    if (rest == 0)
        text += QStringLiteral(")");
    else if (rest == 1)
        text += QStringLiteral("1 hour)");
    else
        text += QStringLiteral("%1 hours)").arg(rest);
    return text;
}

std::optional<QString> LogCapacityText(const LogOptions& options, int intervalIndex, int variableLimit)
{
    // The addresses are the last two of the four numbers, so a shorter reply must not reach the
    // calculation.
    if (options.numbersRead < kLogAreaNumbers)
        return std::nullopt;
    // The limited count serves both the text and the record size, so the hours match the variables
    // shown.
    const int loggedCount = std::min(options.variableCount, variableLimit);
    return FormatLogCapacity(loggedCount,
                             LogHours(intervalIndex, loggedCount, options.startAddress, options.endAddress));
}

} // namespace vireloom
