/*
 * Keeps merged groups by position across calls to Add, while the queries look only at the
 * positions the last pass had.
 */
#include "informationpasses.h"

#include "core/protocol/replyparsers.h"

#include <algorithm>

namespace vireloom {

bool InformationPasses::Add(const std::string& reply)
{
    std::vector<std::string> groups;
    SplitAngleTokens(reply, groups);
    // Never shrinks, so groups beyond a shorter pass are there again for a longer one.
    if (m_merged.size() < groups.size())
        m_merged.resize(groups.size());
    for (size_t i = 0; i < groups.size(); ++i) {
        // "<A><><C>" followed by "<><B><>" merges to "<A><B><C>".
        if (!groups[i].empty())
            m_merged[i] = std::move(groups[i]);
    }
    m_groupCount = static_cast<int>(groups.size());
    return NoHoles();
}

bool InformationPasses::NoHoles() const
{
    const auto last = m_merged.begin() + m_groupCount;
    // Also true for no groups at all, which is why Complete checks the count.
    return std::none_of(m_merged.begin(), last, [](const std::string& group) { return group.empty(); });
}

std::string InformationPasses::MergedReply() const
{
    std::string reply;
    for (int i = 0; i < m_groupCount; ++i)
        reply += "<" + m_merged[static_cast<size_t>(i)] + ">";
    return reply;
}

} // namespace vireloom
