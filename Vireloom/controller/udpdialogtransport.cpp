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
    const int answered = window == Window::Progress ? Udp_Progress(m_addressText, requests, replies, kDialogTimeoutMs)
                                                    : Udp_NoProgress(m_addressText, requests, replies, kDialogTimeoutMs);
    // Only the replies of the requests answered, in order, count.
    replies.resize(std::min(replies.size(), static_cast<size_t>(std::max(answered, 0))));
    return static_cast<int>(replies.size());
}

} // namespace vireloom
