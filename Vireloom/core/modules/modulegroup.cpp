/*
 * Turns a reply into ModuleGroup values: ParseAll splits it at the angle brackets and Parse reads
 * the blank-separated fields of each piece by position. Pieces that Parse refuses are left out, so
 * an index in the result need not be the group's position in the reply.
 */
#include "modulegroup.h"

#include "core/protocol/replyparsers.h"

#include <algorithm>
#include <climits>

namespace vireloom {

namespace {

constexpr size_t kVersionField = 5;
constexpr std::string_view kBlanks = " \t\r\n";

// The C library's decimal reading, kept within an int: a hostile reply may send any digits.
int DecimalField(std::string_view text)
{
    return static_cast<int>(std::clamp<int64_t>(ParseLeadingDecimal(text), INT_MIN, INT_MAX));
}

// Where the field after the first \a fields blank-separated fields starts, or npos.
size_t FieldStart(std::string_view token, size_t fields)
{
    size_t position = 0;
    // For "a b c" and 2 fields the turns find 0, 2 and then 4, which is returned. A field that
    // runs to the end makes the position npos, and the next search then gives npos too.
    for (size_t field = 0; field <= fields; ++field) {
        position = token.find_first_not_of(kBlanks, position);
        if (position == std::string_view::npos || field == fields)
            return position;
        position = token.find_first_of(kBlanks, position);
    }
    return std::string_view::npos;
}

} // namespace

std::optional<ModuleGroup> ModuleGroup::Parse(std::string_view token)
{
    const std::vector<std::string_view> fields = SplitReplyTokens(token, " ");
    uint32_t hid = 0;
    // Name, type and HID are required; the later fields may be missing.
    if (fields.size() < 3 || !ParseHexUint32(fields[2], hid))
        return std::nullopt;
    ModuleGroup group;
    group.name = std::string(fields[0]);
    const size_t dot = fields[1].find('.');
    group.typeNumber = DecimalField(fields[1].substr(0, dot));
    // The part after the dot is a number of its own, not a fraction: "2.10" gives type 2 and
    // revision 10.
    group.revision = dot == std::string_view::npos ? 0 : DecimalField(fields[1].substr(dot + 1));
    group.hid = hid;
    group.hidText = std::string(fields[2]);
    group.inputs = fields.size() > 3 ? DecimalField(fields[3]) : 0;
    group.outputs = fields.size() > 4 ? DecimalField(fields[4]) : 0;
    // Cut from the token and not from the fields, so a version keeps its inner blanks: "M 2.1 1A 4
    // 2 v1 beta" gives "v1 beta".
    const size_t version = FieldStart(token, kVersionField);
    if (version != std::string_view::npos)
        group.version = std::string(token.substr(version));
    return group;
}

std::vector<ModuleGroup> ModuleGroup::ParseAll(std::string_view reply)
{
    std::vector<ModuleGroup> groups;
    for (const std::string_view token : SplitReplyTokens(reply, "<>")) {
        if (auto group = Parse(token))
            groups.push_back(std::move(*group));
    }
    return groups;
}

} // namespace vireloom
