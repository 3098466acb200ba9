#include "foundcontrollers.h"

#include "core/protocol/receivedname.h"
#include "core/records/controllerentry.h"
#include "core/records/moorwarden.h"

namespace vireloom {

namespace {

// The address part of an entry the user typed, or the whole text when it has none.
std::string TypedAddress(const std::string& text)
{
    std::string name;
    std::string address;
    ControllerEntry::Parse(text, name, address);
    return address.empty() ? text : address;
}

} // namespace

void FoundControllers::AddTyped(const std::string& text)
{
    m_found.push_back({text, TypedAddress(text)});
}

// The scan dialog built the line from the sender's address, last; whatever the name holds before it
// does not count.
void FoundControllers::AddScanAnswer(const std::string& entry)
{
    const size_t open = entry.rfind('(');
    const size_t close = open == std::string::npos ? std::string::npos : entry.find(')', open);
    if (close == std::string::npos || close == open + 1) {
        AddTyped(entry);
        return;
    }
    m_found.push_back({entry, entry.substr(open + 1, close - open - 1)});
}

std::vector<std::string> FoundControllers::Entries() const
{
    std::vector<std::string> entries;
    GetFoundControllers(entries);
    return entries;
}

int FoundControllers::GetFoundControllers(std::vector<std::string>& out) const
{
    for (const Found& found : m_found)
        out.push_back(found.entry);
    return static_cast<int>(m_found.size());
}

int FoundControllers::AddFoundControllers(Moorwarden& records)
{
    size_t answered = 0;
    for (Found& found : m_found) {
        std::string name;
        std::string address;
        std::string reply;
        if (records.QueryControllerName(found.address, name, address, reply) > 0)
            ++answered;
        found.entry = ControllerEntry::Format(ReceivedName::sanitised(name), found.address);
    }
    return answered == m_found.size() ? 1 : 0;
}

} // namespace vireloom
