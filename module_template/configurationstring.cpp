/*
 * Turns a configuration string into a ModuleIdentity in two stages: the text is cut at its angle
 * brackets, then each field is copied or converted by its position. Only a wrong number of fields
 * makes the parse fail; a number that cannot be read becomes 0.
 */
#include "configurationstring.h"

#include "core/protocol/replyparsers.h"

#include <cerrno>
#include <cstdlib>
#include <tuple>
#include <vector>

namespace vireloom {
namespace {

constexpr std::size_t kFieldCount = 8;

// Either bracket ends a field and empty runs are dropped, so "<a><><b>" gives two fields, not
// three. An empty field therefore lowers the count that parse checks.
std::vector<std::string> splitAtAngles(std::string_view text)
{
    std::vector<std::string> fields;
    std::string current;
    for (char c : text) {
        if (c == '<' || c == '>') {
            if (!current.empty())
                fields.push_back(std::move(current));
            // A moved-from string has unspecified contents, so it is emptied before the next
            // field.
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty())
        fields.push_back(std::move(current));
    return fields;
}

// The decimal conversion of the C library: leading digits, 0 when there are none; saturated.
int leadingDecimal(const std::string& text)
{
    return SaturatedInt(ParseLeadingDecimal(text));
}

// Unlike leadingDecimal, this takes all of the field or nothing: "1F" gives 31, "1G" gives 0. The
// explicit bound is needed where unsigned long has 64 bits and ERANGE comes too late.
std::uint32_t wholeHexadecimal(const std::string& text)
{
    char* end = nullptr;
    errno = 0;
    const unsigned long value = std::strtoul(text.c_str(), &end, 16);
    if (end == text.c_str() || *end != '\0' || errno == ERANGE || value > 0xFFFFFFFFul)
        return 0;
    return static_cast<std::uint32_t>(value);
}

std::pair<int, int> splitPair(const std::string& field, char separator)
{
    const std::size_t at = field.find(separator);
    const int first = leadingDecimal(field.substr(0, at));
    // Without a separator the first number comes from the whole field and the second is 0: "12"
    // gives {12, 0}, "12.3" gives {12, 3}.
    const int second = at == std::string::npos ? 0 : leadingDecimal(field.substr(at + 1));
    return {first, second};
}

}  // namespace

std::optional<ModuleIdentity> ConfigurationString::parse(std::string_view text)
{
    // A field holding "<" or ">" would shift the following ones, the address among them, so
    // only a string of exactly eight fields is taken.
    const std::vector<std::string> fields = splitAtAngles(text);
    if (fields.size() != kFieldCount)
        return std::nullopt;
    ModuleIdentity identity;
    identity.controllerName = fields[0];
    identity.address = fields[1];
    identity.moduleNumber = leadingDecimal(fields[2]);
    identity.moduleName = fields[3];
    std::tie(identity.typeNumber, identity.revision) = splitPair(fields[4], '.');
    std::tie(identity.inputCount, identity.outputCount) = splitPair(fields[5], '/');
    identity.hid = wholeHexadecimal(fields[6]);
    identity.version = fields[7];
    return identity;
}

}  // namespace vireloom
