#pragma once
// The line grammar of a peek text, shared by the process view's parser and the parameter
// editor's reader: lines split at CR and LF, section headers ending in ":", and value lines of a
// name and a value word.

#include <string>
#include <string_view>
#include <vector>

namespace vireloom {

/// \brief One line of a peek text read as the grammar has it.
class PeekLine {
public:
    /// What a line that is not a header holds.
    enum class Kind { Empty, NameOnly, NameAndValue };

    /// \brief A value line: its name and, with a value word, the value read from it.
    struct Value {
        Kind kind = Kind::Empty;
        std::string name;
        int value = 0;
    };

    /// \brief The lines of \a text, split at CR and LF; a run of line breaks gives no empty line.
    static std::vector<std::string_view> Split(std::string_view text);
    /// \brief A header: the line's last character, before any trimming, is ":".
    static bool IsHeader(std::string_view line);
    /// \brief The header's text without its trailing colons (leading blanks stay).
    static std::string SectionName(std::string_view line);
    /// \brief The header that opens the parameter section, exactly.
    static bool OpensParameters(std::string_view line) { return line == "parameters:"; }
    /// \brief A value line: trimmed of blanks, CRs and LFs; the first word (ended by a blank) is
    /// the name; the next word, with blanks and "=" as separators, is the value word.
    static Value ReadValue(std::string_view line);
};

} // namespace vireloom
