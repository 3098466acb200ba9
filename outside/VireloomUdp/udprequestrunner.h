#pragma once
// The inner working of the request transport: each try of each request on a fresh socket, so a
// late reply is never paired with the wrong request, and a list that stops at its first request
// left unanswered, so the rest of a batch (a download, say) never runs on a failed start.

#include "core/protocol/udproundtrip.h"

#include <string>
#include <vector>

class UdpProgressView;

namespace vireloom {

/// \brief Runs the requests of one transport call against one controller address.
class UdpRequestRunner {
public:
    /// \a progress may be null (no window); when set it is shown for the life of the runner.
    UdpRequestRunner(std::string addressText, int timeoutMs, int tries, UdpProgressView* progress,
                     int requestCount);
    ~UdpRequestRunner();
    UdpRequestRunner(const UdpRequestRunner&) = delete;
    UdpRequestRunner& operator=(const UdpRequestRunner&) = delete;

    /// \brief One request with up to the given tries; the reply is written only when one came.
    bool exchange(const std::string& request, std::string& reply);

    /// \brief The requests in order, one reply each; returns how many were answered before the
    /// first that was not. \a replies holds exactly the answered ones.
    int exchangeList(const std::vector<std::string>& requests, std::vector<std::string>& replies);

private:
    bool tryOnce(const std::string& request, std::string& reply) const;
    int awaitReply(UdpRoundTrip& trip, uint8_t* buffer, size_t capacity) const;
    bool cancelled() const;

    std::string m_host;
    uint16_t m_port;
    int m_timeoutMs;
    int m_tries;
    ExchangeWait m_wait;
    UdpProgressView* m_progress;
};

} // namespace vireloom
