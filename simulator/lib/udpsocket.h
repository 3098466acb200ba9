/*
 * Declares a move-only owner of a loopback datagram socket. bind() opens it, after which
 * descriptor() can be handed to a poll loop and receive() called until it returns nullopt.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vireloom::sim {

// A non-blocking UDP socket that lives on loopback only: it binds to a 127.0.0.0/8 address
// and sends to nothing else.
class UdpSocket {
public:
    struct Datagram {
        std::string bytes;
        std::string fromAddress;
        uint16_t fromPort = 0;
    };

    UdpSocket() = default;
    ~UdpSocket();
    UdpSocket(UdpSocket &&other) noexcept;
    UdpSocket &operator=(UdpSocket &&other) noexcept;
    UdpSocket(const UdpSocket &) = delete;
    UdpSocket &operator=(const UdpSocket &) = delete;

    static bool isLoopback(std::string_view address);
    // On failure returns false and puts the reason in error, which is left untouched on success.
    bool bind(const std::string &address, uint16_t port, std::string &error);
    int descriptor() const { return m_fd; }
    const std::string &address() const { return m_address; }
    uint16_t port() const { return m_port; }
    std::optional<Datagram> receive();
    bool sendTo(std::string_view bytes, const std::string &address, uint16_t port);

private:
    void close();

    // -1 means no open socket; close() and sendTo() test for it.
    int m_fd = -1;
    std::string m_address;
    uint16_t m_port = 0;
    std::vector<char> m_buffer;
};

} // namespace vireloom::sim
