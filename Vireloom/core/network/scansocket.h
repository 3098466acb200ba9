#pragma once

#include "scansender.h"

#include <cstdint>
#include <memory>

namespace vireloom {

/// \brief The LAN scan's request socket: UDP, bound to the PC's address with a port of the
/// system's choice, allowed to send to broadcast addresses (the subnet broadcast and the .255 end
/// of every sweep would be refused without it). It only sends; answers go to the listener.
class ScanSocket : public ScanSender {
public:
    static constexpr uint16_t kPort = 8448;

    /// \brief The socket bound to \a pcAddress; null when it cannot be created or bound.
    static std::unique_ptr<ScanSocket> open(uint32_t pcAddress);
    ~ScanSocket() override;
    ScanSocket(const ScanSocket&) = delete;
    ScanSocket& operator=(const ScanSocket&) = delete;

    /// \brief Sends "<1>" with its NUL. With VIRELOOM_LOOPBACK_ONLY=1 an address outside
    /// 127.0.0.0/8 is refused as an unreachable one.
    bool send(uint32_t address) override;

private:
    explicit ScanSocket(int socket) : m_socket(socket) {}

    int m_socket;
};

} // namespace vireloom
