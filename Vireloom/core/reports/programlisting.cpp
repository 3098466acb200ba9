#include "programlisting.h"

#include <algorithm>

#include "core/protocol/latin1.h"

namespace vireloom {

QString ProgramListing::Format(std::span<const uint8_t> image, const std::vector<std::string>& names)
{
    // The image is zero-filled past the pages read; the code ends at its last non-zero byte.
    size_t length = image.size();
    while (length > 0 && image[length - 1] == 0)
        --length;
    QString text = QStringLiteral("Code : %1 bytes\n").arg(length);
    for (size_t row = 0; row < length; row += 16) {
        text += QStringLiteral("%1 ").arg(row, 4, 16, QChar(u'0'));
        for (size_t i = row; i < std::min(row + 16, length); ++i)
            text += QStringLiteral(" %1").arg(image[i], 2, 16, QChar(u'0'));
        text += u'\n';
    }
    text += QStringLiteral("Variables : %1\n").arg(names.size());
    for (const std::string& name : names)
        text += QStringLiteral("  ") + latin1(name) + u'\n';
    return text;
}

} // namespace vireloom
