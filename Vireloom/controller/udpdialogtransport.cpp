#include "udpdialogtransport.h"

#include "VireloomUdp.h"
#include "widgets/waitcursor.h"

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
    const WaitCursor waiting;
    const UdpStringArray requests{request};
    UdpStringArray replies;
    const int answered = window == Window::Progress
        ? Udp_Progress(m_addressText, requests, replies, kDialogTimeoutMs)
        : Udp_NoProgress(m_addressText, requests, replies, kDialogTimeoutMs);
    if (answered != 1 || replies.size() != 1)
        return false;
    reply = replies.front();
    return true;
}

} // namespace vireloom
