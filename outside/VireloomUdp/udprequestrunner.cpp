#include "udprequestrunner.h"

#include "VireloomUdp.h"
#include "core/protocol/hostlookup.h"
#include "core/protocol/replyparsers.h"
#include "core/protocol/timeoutscale.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>

namespace vireloom {

namespace {

// The wait is cut into slices this long, so that a Cancel is seen soon and the wait lets the
// user's input through exactly while the progress window can take it.
constexpr int kWaitSliceMs = 50;

} // namespace

UdpRequestRunner::UdpRequestRunner(std::string addressText, int timeoutMs, int tries, UdpProgressView* progress,
                                   int requestCount)
    : m_timeoutMs(scaledTimeoutMs(timeoutMs))
    , m_tries(tries)
    // With a progress window the user-interface thread keeps painting; without one nothing may
    // re-enter the caller while it waits. User input waits in both cases until the call is over.
    , m_wait(progress ? ExchangeWait::ProgressDisplay : ExchangeWait::Worker)
    , m_progress(progress)
{
    m_port = SplitHostPort(addressText, m_host);
    if (m_progress)
        m_progress->begin(addressText, requestCount);
}

UdpRequestRunner::~UdpRequestRunner()
{
    if (m_progress)
        m_progress->end();
}

bool UdpRequestRunner::exchange(const std::string& request, std::string& reply)
{
    for (int attempt = 0; attempt < m_tries && !cancelled(); ++attempt) {
        if (tryOnce(request, reply))
            return true;
    }
    return false;
}

int UdpRequestRunner::exchangeList(const std::vector<std::string>& requests, std::vector<std::string>& replies)
{
    replies.clear();
    for (const std::string& request : requests) {
        std::string reply;
        if (!exchange(request, reply))
            break;
        replies.push_back(std::move(reply));
        if (m_progress)
            m_progress->advance(static_cast<int>(replies.size()));
    }
    return static_cast<int>(replies.size());
}

bool UdpRequestRunner::tryOnce(const std::string& request, std::string& reply) const
{
    // Bound to any local address: the transport needs no PC address of its own, the kernel picks
    // the one that reaches the controller.
    UdpRoundTrip trip;
    const std::optional<uint32_t> address = HostLookup::resolve(m_host, WaitBudget(m_wait, m_timeoutMs));
    if (!address || !trip.open(0) || !trip.connectTo(*address, m_port) || !trip.send(request))
        return false;
    std::array<uint8_t, 2049> buffer{};
    const int bytes = awaitReply(trip, buffer.data(), buffer.size() - 1);
    if (bytes <= 0)
        return false;
    const char* text = reinterpret_cast<const char*>(buffer.data());
    reply.assign(text, strnlen(text, static_cast<size_t>(bytes)));
    return true;
}

int UdpRequestRunner::awaitReply(UdpRoundTrip& trip, uint8_t* buffer, size_t capacity) const
{
    if (!m_progress)
        return trip.awaitReply(buffer, capacity, WaitBudget(m_wait, m_timeoutMs));
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(m_timeoutMs, 0));
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        const int slice = static_cast<int>(std::clamp<int64_t>(left, 0, kWaitSliceMs));
        const ExchangeWait wait = m_progress->takesInput() ? ExchangeWait::UserInterface : m_wait;
        if (const int bytes = trip.awaitReply(buffer, capacity, WaitBudget(wait, slice)); bytes > 0)
            return bytes;
        if (left <= kWaitSliceMs || cancelled())
            return 0;
    }
}

bool UdpRequestRunner::cancelled() const
{
    return m_progress != nullptr && m_progress->cancelRequested();
}

} // namespace vireloom
