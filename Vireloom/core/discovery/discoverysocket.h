#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

namespace vireloom {

/// The discovery listener's UDP socket with a wake-up line beside it: a receive blocked on the
/// socket returns as soon as another thread closes it, so the listener can be stopped and joined.
class DiscoverySocket {
public:
    /// A received datagram: its bytes (at most the protocol's 2048) and its sender.
    struct Datagram {
        std::string bytes;
        uint32_t sender = 0;
        bool oversize = false; ///< longer than a reply may be; its bytes were cut
    };

    DiscoverySocket();
    ~DiscoverySocket();
    DiscoverySocket(const DiscoverySocket&) = delete;
    DiscoverySocket& operator=(const DiscoverySocket&) = delete;

    /// \brief Lets other sockets of the program share the port; false when refused.
    bool enableAddressReuse();
    /// \brief Binds to the address (first octet most significant) and port; false when refused.
    bool bind(uint32_t address, uint16_t port);
    /// \brief Waits for the next datagram; nothing once the socket was closed, was never bound, or failed.
    std::optional<Datagram> receive();
    /// \brief Closes the socket for receiving and wakes a pending receive; safe from any thread.
    void close();

    static constexpr size_t kMaxDatagram = 2048;

private:
    bool waitReadable();

    int m_socket = -1;
    int m_wakeRead = -1;
    int m_wakeWrite = -1;
    bool m_bound = false;
    std::atomic<bool> m_closed{false};
};

} // namespace vireloom
