#include "discoveryanswer.h"

#include "core/protocol/latin1.h"
#include "core/serial/controllersettingsblock.h"
#include "discoveryrange.h"

#include <algorithm>

namespace vireloom {

namespace {

constexpr std::string_view kProductWord = "Vireloom";
constexpr std::string_view kWordSeparators = " \t\r\n";

// The next word at or after pos; empty when the text has no more words.
std::string_view nextWord(std::string_view text, size_t& pos)
{
    const size_t begin = text.find_first_not_of(kWordSeparators, pos);
    if (begin == std::string_view::npos) {
        pos = text.size();
        return {};
    }
    const size_t end = std::min(text.find_first_of(kWordSeparators, begin), text.size());
    pos = end;
    return text.substr(begin, end - begin);
}

// The entry is parsed again at blanks and parentheses, so such a name could smuggle in an address;
// C0 and C1 control bytes (a terminal's escapes among them) are no part of a controller's name.
bool isSafeName(std::string_view name)
{
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return c == '(' || c == ')' || byte < 0x20 || (byte >= 0x7F && byte <= 0x9F);
    });
}

} // namespace

std::optional<QString> DiscoveryAnswer::entryFor(std::string_view datagram, uint32_t sender, uint32_t pcAddress,
                                                 const DiscoveryRange& range)
{
    const std::string_view text = datagram.substr(0, datagram.find('\0'));
    size_t pos = 0;
    if (nextWord(text, pos) != kProductWord)
        return std::nullopt;
    const std::string_view name = nextWord(text, pos);
    if (name.empty() || !isSafeName(name) || sender == pcAddress || !range.contains(sender))
        return std::nullopt;
    // A controller keeps its name in a field of its settings block: anything longer is not its name.
    return latin1(name.substr(0, ControllerSettingsBlock::MaxTextLength)) + QStringLiteral(" (")
           + dotted(sender) + QLatin1Char(')');
}

QString DiscoveryAnswer::dotted(uint32_t address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg((address >> 16) & 0xFFu)
        .arg((address >> 8) & 0xFFu)
        .arg(address & 0xFFu);
}

} // namespace vireloom
