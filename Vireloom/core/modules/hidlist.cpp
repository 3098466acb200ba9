/*
 * Parses HIDs into a list that keeps the reply's order and its duplicates, and searches it
 * linearly.
 */
#include "hidlist.h"

#include "core/protocol/replyparsers.h"

#include <algorithm>

namespace vireloom {

HidList HidList::Parse(std::string_view group)
{
    HidList list;
    const std::vector<std::string_view> tokens = SplitReplyTokens(group, " <>");
    // The limit counts tokens, not entries: a 33rd token is ignored even when an earlier one was
    // not hexadecimal.
    const size_t examined = std::min(tokens.size(), static_cast<size_t>(MaxExamined));
    for (size_t i = 0; i < examined; ++i) {
        uint32_t hid = 0;
        if (ParseHexUint32(tokens[i], hid))
            list.m_entries.push_back(hid);
    }
    return list;
}

int HidList::IndexOf(uint32_t hid) const
{
    const auto found = std::find(m_entries.begin(), m_entries.end(), hid);
    return found == m_entries.end() ? -1 : static_cast<int>(found - m_entries.begin());
}

int HidList::CountAbsentFrom(const HidList& other) const
{
    // Duplicates count separately: 1A, 1A, 2B against a list of 2B gives 2.
    return static_cast<int>(
        std::count_if(m_entries.begin(), m_entries.end(), [&](uint32_t hid) { return !other.Contains(hid); }));
}

} // namespace vireloom
