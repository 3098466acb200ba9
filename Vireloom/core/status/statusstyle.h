#pragma once

namespace vireloom {

/// \brief The four styles of a status line. A style argument is tested in the order 1, 2, 4, 8
/// and the first bit set is followed; with none set the comma style is used.
enum class StatusStyle { PlainText = 1, Html = 2, TabSeparated = 4, CommaSeparated = 8 };

/// \brief The style an integer style argument selects.
inline StatusStyle statusStyleOf(int style)
{
    for (const StatusStyle candidate : {StatusStyle::PlainText, StatusStyle::Html, StatusStyle::TabSeparated}) {
        if (style & static_cast<int>(candidate))
            return candidate;
    }
    return StatusStyle::CommaSeparated;
}

} // namespace vireloom
