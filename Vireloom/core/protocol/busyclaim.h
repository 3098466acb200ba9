#pragma once
// Claims a busy flag with one test-and-set and clears it on every way out of the scope.

#include <atomic>

namespace vireloom {

class BusyClaim {
public:
    explicit BusyClaim(std::atomic_flag& flag) : m_flag(flag), m_claimed(!flag.test_and_set()) {}
    ~BusyClaim()
    {
        if (m_claimed)
            m_flag.clear();
    }
    BusyClaim(const BusyClaim&) = delete;
    BusyClaim& operator=(const BusyClaim&) = delete;

    bool Claimed() const { return m_claimed; }

private:
    std::atomic_flag& m_flag;
    bool m_claimed;
};

} // namespace vireloom
