#pragma once

#include <cstdint>
#include <functional>

namespace vireloom {

/// The addresses of one LAN scan, as 32-bit numbers with the first octet most significant: the
/// destinations of the sweep and the senders whose answers count. Answers are taken only from inside
/// the scanned span, so a stray sender cannot add entries (nor choose their addresses).
class DiscoveryRange {
public:
    /// \brief From start up to the .255 address of end's /24 block, as the scan-range dialog gives it.
    /// A broadcast (start and end both the same .255 address) is answered by its whole /24 block.
    DiscoveryRange(uint32_t start, uint32_t end);
    /// \brief The broadcast to the PC's own /24 subnet.
    static DiscoveryRange broadcastOf(uint32_t pcAddress);

    bool isBroadcast() const { return m_sweepFirst == m_last && (m_last & 0xFFu) == 0xFFu; }
    /// \brief Whether an answer from this sender belongs to the scan.
    bool contains(uint32_t sender) const { return sender >= m_answerFirst && sender <= m_last; }
    /// \brief Calls visit for every destination of the sweep in order: .0 addresses and the PC's own skipped.
    void forEachTarget(uint32_t pcAddress, const std::function<void(uint32_t)>& visit) const;

private:
    uint32_t m_sweepFirst;
    uint32_t m_answerFirst;
    uint32_t m_last;
};

} // namespace vireloom
