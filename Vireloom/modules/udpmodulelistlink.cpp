/*
 * Forwards a synchronisation's requests to the UDP transport with one fixed address, and keeps the
 * transport's Cancel switched on from construction to destruction.
 */
#include "udpmodulelistlink.h"

#include "VireloomUdp.h"

namespace vireloom {

UdpModuleListLink::UdpModuleListLink(std::string address) : m_address(std::move(address))
{
    Udp_AllowCancel(true);
}

UdpModuleListLink::~UdpModuleListLink()
{
    Udp_AllowCancel(false);
}

int UdpModuleListLink::Progress(const std::string& request, std::string& reply, int timeoutMs)
{
    return Udp_Progress(m_address, request, reply, timeoutMs);
}

int UdpModuleListLink::ProgressRetry(const std::string& request, std::string& reply, int timeoutMs, int tries)
{
    return Udp_ProgressRetry(m_address, request, reply, timeoutMs, tries);
}

bool UdpModuleListLink::Cancelled() const
{
    // The question names no address: the answer is the transport's, not this object's.
    return Udp_Cancelled();
}

} // namespace vireloom
