/*
 * Formats a value as words, decimal or hexadecimal. The special values are recognised by their low
 * 16 bits, so -32768 and 32768 both read "error".
 */
#include "parametertext.h"

#include <cstdint>

namespace vireloom {

QString ParameterText::Value(int value, int width)
{
    const int low = value & 0xFFFF;
    if (low == ErrorValue)
        return QStringLiteral("error");
    if (low == NoChangeValue)
        return QStringLiteral("no change");
    return Number(value, width);
}

QString ParameterText::Number(int value, int width)
{
    return QStringLiteral("%1").arg(value, width);
}

QString ParameterText::Hexadecimal(int value)
{
    return WholeHexadecimal(value & 0xFFFF);
}

QString ParameterText::WholeHexadecimal(int value)
{
    // Negative values show all 32 bits: -1 gives "0xFFFFFFFF", where Hexadecimal gives "0xFFFF".
    return QStringLiteral("0x") + QStringLiteral("%1").arg(static_cast<uint32_t>(value), 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace vireloom
