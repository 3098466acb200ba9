/*
 * Encodes to UTF-8 first and then scans bytes, which works because no multi-byte UTF-8 character
 * contains the line feed byte.
 */
#include "crlftext.h"

namespace vireloom {

QByteArray CrLfText::encode(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray bytes;
    bytes.reserve(utf8.size() + utf8.size() / 16 + 2);
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == '\n' && (i == 0 || utf8[i - 1] != '\r'))
            bytes.append('\r');
        bytes.append(utf8[i]);
    }
    return bytes;
}

} // namespace vireloom
