/*
 * Cleans a typed name in one pass, testing each UTF-16 unit on its own.
 */
#include "controllernamefilter.h"

namespace vireloom {

namespace {

bool Allowed(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' || u == '-';
}

} // namespace

QString ControllerNameFilter::Filtered(const QString& text)
{
    QString filtered;
    // "a b!" gives "a_b"; a surrogate pair in the middle gives two underscores.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (Allowed(text.at(i)))
            filtered += text.at(i);
        else if (i + 1 < text.size())
            filtered += QLatin1Char('_');
    }
    return filtered;
}

} // namespace vireloom
