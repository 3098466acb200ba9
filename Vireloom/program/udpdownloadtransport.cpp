/*
 * Sends all requests of a download in one Udp_Progress call and counts it as done only when every
 * request has a reply.
 */
#include "udpdownloadtransport.h"

#include "VireloomUdp.h"

namespace vireloom {

namespace {
constexpr int kDownloadTimeoutMs = 5000;
}

UdpDownloadTransport::UdpDownloadTransport(std::string addressText)
    : m_addressText(std::move(addressText))
{
}

bool UdpDownloadTransport::ExchangeAll(const std::vector<std::string>& requests, std::vector<std::string>& replies)
{
    // Both conditions must hold: ten requests with nine replies give false even when the call
    // itself returned 1.
    return Udp_Progress(m_addressText, requests, replies, kDownloadTimeoutMs) == 1 && replies.size() == requests.size();
}

} // namespace vireloom
