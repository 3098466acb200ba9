/*
 * Looks for a token that is exactly "a" among the joined arguments, so "-A" and "/a" select full
 * mode but "-all" does not.
 */
#include "commandline.h"

#include <QRegularExpression>

namespace vireloom {

bool CommandLine::isFullMode(const QStringList& arguments)
{
    static const QRegularExpression separators(QStringLiteral("[ /-]+"));
    const QStringList tokens = arguments.join(QLatin1Char(' ')).split(separators, Qt::SkipEmptyParts);
    for (const QString& token : tokens) {
        if (token.compare(QStringLiteral("a"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace vireloom
