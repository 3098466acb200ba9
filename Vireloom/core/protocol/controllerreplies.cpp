/*
 * Turns reply text into typed values, without state between calls. Clock, option and code page
 * replies go through one number scanner in base 10 or 16, the compact module replies through a
 * token walk, and name lists are cut group by group at their angle brackets. Parsers with a
 * required count return nothing when it is not met, so a caller never gets a half-filled reading;
 * the log options and name parsers return whatever they could read.
 */
#include "controllerreplies.h"

#include "replyparsers.h"

#include <algorithm>
#include <limits>

namespace vireloom {

namespace {

constexpr std::string_view kLineBlanks = " \r\n\t";

// Text made up only of the given characters yields an empty view; passing npos to substr would
// throw instead.
std::string_view trimLeading(std::string_view text, std::string_view characters)
{
    const size_t first = text.find_first_not_of(characters);
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

// The core's walk over 96 and 97 replies: every token read as atoi reads it, until count are taken.
template<size_t Count>
std::optional<std::array<int64_t, Count>> leadingDecimals(std::string_view reply)
{
    std::array<int64_t, Count> values{};
    size_t taken = 0;
    for (std::string_view token : SplitReplyTokens(reply, "<> ")) {
        if (taken == Count)
            break;
        values[taken++] = ParseLeadingDecimal(token);
    }
    // A short reply is refused rather than padded with zeros that would look like real values.
    if (taken < Count)
        return std::nullopt;
    return values;
}

} // namespace

std::optional<ClockReading> ControllerReplies::parseClock(std::string_view reply)
{
    std::vector<int64_t> numbers;
    // The limit of 8 is one above the count needed, so that a surplus number shows up and the
    // reply is refused.
    if (ParseReplyNumbers(reply, numbers, 8, 10) != 7)
        return std::nullopt;
    ClockReading clock;
    clock.year = SaturatedInt(numbers[0]);
    // Clamping happens before narrowing to int: month 0 becomes 1 and hour 24 becomes 23. The year
    // and the day of the week are not clamped to a calendar range.
    clock.month = SaturatedInt(std::clamp<int64_t>(numbers[1], 1, 12));
    clock.day = SaturatedInt(std::clamp<int64_t>(numbers[2], 1, 31));
    clock.dayOfWeek = SaturatedInt(numbers[3]);
    clock.hour = SaturatedInt(std::clamp<int64_t>(numbers[4], 0, 23));
    clock.minute = SaturatedInt(std::clamp<int64_t>(numbers[5], 0, 59));
    clock.second = SaturatedInt(std::clamp<int64_t>(numbers[6], 0, 59));
    return clock;
}

std::optional<int> ControllerReplies::parseSingleNumber(std::string_view reply)
{
    // A group without digits ("<OK>", "< ! >") is no reading; taking it as 0 would clear an alarm.
    bool hasDigits = false;
    // The opening bracket is skipped along with the blanks, since the number must come first: "<
    // 12>" reads as 12.
    const int64_t value = ParseLeadingDecimal(trimLeading(reply, " \r\n\t<"), &hasDigits);
    if (!hasDigits)
        return std::nullopt;
    return SaturatedInt(value);
}

std::optional<CodeOptions> ControllerReplies::parseCodeOptions(std::string_view reply)
{
    std::vector<int64_t> numbers;
    // The number of page sums is left open, so there is no practical limit. At least two numbers
    // must be present for the copy from the third one on to be valid.
    if (ParseReplyNumbers(reply, numbers, std::numeric_limits<int>::max(), 16) < 2)
        return std::nullopt;
    CodeOptions options;
    options.flags = SaturatedInt(numbers[0]);
    options.pageCount = SaturatedInt(numbers[1]);
    options.pageSums.assign(numbers.begin() + 2, numbers.end());
    return options;
}

LogOptions ControllerReplies::parseLogOptions(std::string_view reply)
{
    std::vector<int64_t> numbers;
    LogOptions options;
    options.numbersRead = ParseReplyNumbers(reply, numbers, 5, 16);
    // Absent numbers become 0 so that the indexing below stays in range. With two numbers read,
    // the three addresses are 0 and numbersRead is 2, which tells a caller not to use them.
    numbers.resize(5, 0);
    options.flags = SaturatedInt(numbers[0]);
    options.variableCount = SaturatedInt(numbers[1]);
    options.startAddress = numbers[2];
    options.endAddress = numbers[3];
    options.writeAddress = numbers[4];
    return options;
}

std::optional<std::array<uint8_t, 256>> ControllerReplies::parseCodePage(std::string_view reply)
{
    std::vector<int64_t> numbers;
    if (ParseReplyNumbers(reply, numbers, 260, 16) != 259)
        return std::nullopt;
    std::array<uint8_t, 256> page{};
    // The first three numbers are skipped: number 3 becomes byte 0 and number 258 becomes byte
    // 255.
    for (size_t i = 0; i < page.size(); ++i)
        page[i] = static_cast<uint8_t>(numbers[i + 3] & 0xFF);
    return page;
}

std::string ControllerReplies::parseLogVariableName(std::string_view reply)
{
    const auto tokens = SplitReplyTokens(reply, " <!>");
    return tokens.empty() ? std::string() : std::string(tokens.front());
}

std::vector<std::string> ControllerReplies::parseParameterBlock(std::string_view reply)
{
    constexpr size_t kMaxNames = 64;
    std::vector<std::string> names;
    size_t position = 0;
    while (names.size() < kMaxNames && position < reply.size()) {
        const size_t close = reply.find('>', position);
        // A last group without its closing bracket still counts: "<A><B" gives A and B.
        const size_t length = close == std::string_view::npos ? reply.npos : close - position;
        std::string_view piece = reply.substr(position, length);
        piece = trimLeading(piece, " \r\n\t<");
        // Only the first character is tested. Bytes above 0x7E are refused whether char is signed
        // or not, as a negative value falls below 0x20.
        if (piece.empty() || piece.front() < 0x20 || piece.front() > 0x7E)
            break;
        names.emplace_back(piece);
        if (close == std::string_view::npos)
            break;
        position = close + 1;
    }
    return names;
}

ModuleVariableNames ControllerReplies::parseModuleVariableNames(std::string_view reply)
{
    constexpr size_t kMaxPoints = 16;
    ModuleVariableNames result;
    size_t position = 0;
    while (result.names.size() < kMaxPoints && position < reply.size()) {
        const size_t open = reply.find('<', position);
        const size_t length = open == std::string_view::npos ? reply.npos : open - position;
        // Groups are cut at the opening bracket, so "<A><B>" gives an empty piece, then "A>" and
        // "B>". The empty piece is skipped and takes no point.
        const std::string_view piece = reply.substr(position, length);
        position = open == std::string_view::npos ? reply.size() : open + 1;
        const std::string_view content = trimLeading(piece, kLineBlanks);
        if (content.empty())
            continue;
        // "< ! >" (not ready) starts with a blank; it is a module error all the same, not a name "!".
        if (content.front() == '!') {
            // Names gathered before the error stay in the result.
            result.moduleError = true;
            break;
        }
        const auto tokens = SplitReplyTokens(content, " >");
        // A group "<>" adds an empty name, which keeps the later names at their own points.
        result.names.emplace_back(tokens.empty() ? std::string_view() : tokens.front());
    }
    return result;
}

std::optional<std::array<uint8_t, 32>> ControllerReplies::parseModuleConfigCompact(std::string_view reply)
{
    const auto numbers = leadingDecimals<32>(reply);
    if (!numbers)
        return std::nullopt;
    std::array<uint8_t, 32> bytes{};
    // Values outside a byte wrap: 300 becomes 44 and -1 becomes 255.
    std::transform(numbers->begin(), numbers->end(), bytes.begin(),
                   [](int64_t value) { return static_cast<uint8_t>(value & 0xFF); });
    return bytes;
}

std::optional<std::array<int, 16>> ControllerReplies::parseModuleIoCompact(std::string_view reply)
{
    const auto numbers = leadingDecimals<16>(reply);
    if (!numbers)
        return std::nullopt;
    std::array<int, 16> values{};
    std::transform(numbers->begin(), numbers->end(), values.begin(), SaturatedInt);
    return values;
}

} // namespace vireloom
