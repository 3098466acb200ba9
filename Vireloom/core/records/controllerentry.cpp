/*
 * Joins a controller's name and address into one text and takes it apart again; the round trip
 * holds while both are free of blanks and parentheses.
 */
#include "controllerentry.h"

#include "core/protocol/replyparsers.h"

namespace vireloom {

std::string ControllerEntry::Format(const std::string& name, const std::string& addressText)
{
    return (name.empty() ? std::string(BlankName) : name) + " (" + addressText + ")";
}

bool ControllerEntry::Parse(const std::string& entry, std::string& name, std::string& addressText)
{
    const std::vector<std::string_view> tokens = SplitReplyTokens(entry, " ()");
    if (tokens.empty()) {
        name.clear();
        return false;
    }
    name = std::string(tokens[0]);
    addressText = tokens.size() > 1 ? std::string(tokens[1]) : std::string();
    return true;
}

void ControllerEntry::Split(const std::string& entry, std::string& name, std::string& addressText)
{
    // Parse leaves the address untouched when it finds no token, so an old value would pass for a
    // found one.
    addressText.clear();
    Parse(entry, name, addressText);
    // A lone "host1" parses as the name, so it moves over to the address.
    if (addressText.empty()) {
        name.clear();
        addressText = entry;
    }
}

bool ControllerEntry::SameName(const std::string& a, const std::string& b)
{
    if (a == b)
        return true;
    return (a.empty() && b == BlankName) || (b.empty() && a == BlankName);
}

} // namespace vireloom
