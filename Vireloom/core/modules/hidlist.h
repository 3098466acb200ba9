#pragma once
// A list of module HIDs as request 20 reports it: one group of hexadecimal HIDs at blanks.

#include <cstdint>
#include <string_view>
#include <vector>

namespace vireloom {

class HidList {
public:
    static constexpr int MaxExamined = 32;

    /// \brief The HIDs of \a group: at most 32 tokens examined, in order; a token that is not
    /// whole hexadecimal takes its place among them but is not counted.
    static HidList Parse(std::string_view group);

    int Count() const { return static_cast<int>(m_entries.size()); }
    uint32_t At(int index) const { return m_entries.at(static_cast<size_t>(index)); }
    int IndexOf(uint32_t hid) const;
    bool Contains(uint32_t hid) const { return IndexOf(hid) >= 0; }
    /// \brief How many entries (each on its own) do not occur in \a other.
    int CountAbsentFrom(const HidList& other) const;

private:
    std::vector<uint32_t> m_entries;
};

} // namespace vireloom
