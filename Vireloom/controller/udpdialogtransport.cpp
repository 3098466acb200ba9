#include "udpdialogtransport.h"

#include "VireloomUdp.h"
#include "widgets/waitcursor.h"

#include <algorithm>

namespace vireloom {

namespace {
constexpr int kDialogTimeoutMs = 5000;
}

UdpDialogTransport::UdpDialogTransport(std::string addressText)
    : m_addressText(std::move(addressText))
{
}

bool UdpDialogTransport::Exchange(const std::string& request, std::string& reply, Window window)
{
    UdpStringArray replies;
    if (ExchangeBatch({request}, replies, window) != 1 || replies.size() != 1)
        return false;
    reply = replies.front();
    return true;
}

int UdpDialogTransport::ExchangeBatch(const std::vector<std::string>& requests, std::vector<std::string>& replies,
                                      Window window)
{
    const WaitCursor waiting;
    replies.clear();
    // The two forms tell success apart (1 for all answered, or the count); the replies are those
    // of the requests answered, in order, in both.
    if (window == Window::Progress)
        Udp_Progress(m_addressText, requests, replies, kDialogTimeoutMs);
    else
        Udp_NoProgress(m_addressText, requests, replies, kDialogTimeoutMs);
    return static_cast<int>(std::min(replies.size(), requests.size()));
}

} // namespace vireloom
