/*
 * Builds the bracketed decimal texts sent to a controller and turns its replies back into numbers
 * and names. The writes carry a command, a module number and a list of numbers, with names spelled
 * as one number per character. The parsers share one splitter but treat bad input differently:
 * configuration() can reject a whole reply, while values() and names() store what they find and
 * leave later entries as they were.
 */
#include "modulerequests.h"

#include "core/protocol/replyparsers.h"

#include <algorithm>
#include <vector>

namespace vireloom {
namespace {

// The views point into text, which must outlive them. A run of separators counts as one, so "<12
// 7>" gives "12" and "7" with no empty token between.
std::vector<std::string_view> tokens(std::string_view text, std::string_view separators)
{
    std::vector<std::string_view> found;
    std::size_t at = text.find_first_not_of(separators);
    while (at != std::string_view::npos) {
        const std::size_t end = text.find_first_of(separators, at);
        found.push_back(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        at = end == std::string_view::npos ? end : text.find_first_not_of(separators, end);
    }
    return found;
}

constexpr std::string_view kNumberSeparators = "< >";

void appendSignedCharacters(std::string& text, std::string_view name)
{
    // Bytes above 127 go out negative, 0xE9 as -23, even where plain char is unsigned.
    for (char c : name)
        text += std::to_string(static_cast<int>(static_cast<signed char>(c))) + ' ';
}

int clampedCount(int count)
{
    // Keeps loop bounds inside the fixed arrays; a negative count becomes 0.
    return std::clamp(count, 0, kModulePointCount);
}

}  // namespace

std::string ModuleRequests::moduleCommand(int command, int moduleNumber)
{
    return '<' + std::to_string(command) + ' ' + std::to_string(moduleNumber) + '>';
}

std::string ModuleRequests::refreshInputs()
{
    return '<' + std::to_string(RefreshInputs) + '>';
}

std::string ModuleRequests::configurationWrite(int moduleNumber, const ModuleConfiguration& bytes)
{
    std::string text = '<' + std::to_string(WriteConfiguration) + ' ' + std::to_string(moduleNumber) + ' ';
    for (std::uint8_t byte : bytes)
        text += std::to_string(byte) + ' ';
    return text + '>';
}

std::string ModuleRequests::moduleNameWrite(int moduleNumber, std::string_view name)
{
    std::string text = '<' + std::to_string(WriteModuleName) + ' ' + std::to_string(moduleNumber) + ' ';
    appendSignedCharacters(text, name);
    // The 0 ends the name: "AB" for module 2 becomes "<74 2 65 66 0 >".
    return text + "0 >";
}

std::string ModuleRequests::variableNameWrite(int moduleNumber, int point, std::string_view name)
{
    std::string text = '<' + std::to_string(WriteVariableName) + ' ' + std::to_string(moduleNumber) + ' ' +
                       std::to_string(point) + ' ';
    appendSignedCharacters(text, name);
    return text + "0>";
}

std::string ModuleRequests::outputsWrite(int moduleNumber, const PointValues& values, int outputCount)
{
    std::string text = '<' + std::to_string(WriteOutputs) + ' ' + std::to_string(moduleNumber) + ' ';
    for (int point = 0; point < clampedCount(outputCount); ++point) {
        // Echoing an error value would read as "on" at the module and switch a relay by accident.
        const int value = isErrorValue(values[static_cast<std::size_t>(point)]) ? kLeaveUnchanged
                                                                                : values[static_cast<std::size_t>(point)];
        // High byte first: 300 goes out as "1 44 " and kLeaveUnchanged as "128 1 ".
        text += std::to_string((value >> 8) & 0xFF) + ' ' + std::to_string(value & 0xFF) + ' ';
    }
    return text + '>';
}

std::optional<ParsedConfiguration> ModuleRequests::configuration(std::string_view reply)
{
    // Parsed aside and handed over whole: a damaged reply must leave the sheet's bytes alone, or a
    // plain OK would write zeros over the module's configuration.
    ParsedConfiguration parsed;
    for (std::string_view token : tokens(reply, kNumberSeparators)) {
        // Tokens past the last byte are dropped unchecked, so a damaged one there does not reject
        // the reply.
        if (parsed.count == kConfigurationSize)
            break;
        // A minus sign is refused as well.
        if (token.front() < '0' || token.front() > '9')
            return std::nullopt;
        parsed.bytes[static_cast<std::size_t>(parsed.count++)] = static_cast<std::uint8_t>(ParseLeadingDecimal(token) & 0xFF);
    }
    // A short or empty reply still succeeds; count tells how many bytes arrived.
    return parsed;
}

int ModuleRequests::values(std::string_view reply, PointValues& values, bool stopAtBang)
{
    int count = 0;
    for (std::string_view token : tokens(reply, kNumberSeparators)) {
        // Without stopAtBang, a "!" goes to the number parser and takes up a point.
        if (count == kModulePointCount || (stopAtBang && token == "!"))
            break;
        // Signed decimals; one beyond the int range is read as the nearest limit, never wrapped.
        values[static_cast<std::size_t>(count++)] = SaturatedInt(ParseLeadingDecimal(token));
    }
    return count;
}

bool ModuleRequests::names(std::string_view reply, int wanted, VariableNames& names)
{
    // '>' is no separator here, so one inside a name survives; the loop below trims it from the
    // end, turning "B>" into "B".
    const std::vector<std::string_view> found = tokens(reply, " <");
    const int usable = std::min(static_cast<int>(found.size()), kModulePointCount);
    for (int point = 0; point < usable; ++point) {
        std::string_view name = found[static_cast<std::size_t>(point)];
        while (!name.empty() && (name.back() == ' ' || name.back() == '>'))
            name.remove_suffix(1);
        names[static_cast<std::size_t>(point)] = std::string(name);
    }
    // The names found are stored even when the result is false.
    return usable >= clampedCount(wanted);
}

}  // namespace vireloom
