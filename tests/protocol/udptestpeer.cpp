/*
 * Answers UDP requests from a thread of its own, following a script that the test thread fills.
 * The constructor binds two sockets and starts serve(), which records each datagram, takes the
 * next step and carries it out. One mutex guards the script, the default reply, the records and
 * the stop flag, while the sockets stay unchanged until the thread has been joined.
 */
#include "udptestpeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace vireloom::test {

namespace {

// Leaves the port at zero, so the system picks a free one, then reads the choice back with
// getsockname().
int boundSocket(const std::string& address, uint16_t& port)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    if (fd < 0 || inet_pton(AF_INET, address.c_str(), &local.sin_addr) != 1
        || ::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
        throw std::runtime_error("test peer cannot bind " + address);
    socklen_t length = sizeof local;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length);
    port = ntohs(local.sin_port);
    return fd;
}

} // namespace

std::string withNul(const std::string& text)
{
    // Appending the literal "\0" would add nothing, as it ends at its first character.
    return text + std::string(1, '\0');
}

UdpTestPeer::UdpTestPeer(const std::string& bindAddress)
{
    m_socket = boundSocket(bindAddress, m_port);
    uint16_t otherPort = 0;
    // The number of this port is not kept. It only has to differ from m_port, which it does while
    // both sockets are bound to the same address.
    m_otherSocket = boundSocket(bindAddress, otherPort);
    // Started last, because serve() uses the sockets from its first round on.
    m_thread = std::thread([this] { serve(); });
}

UdpTestPeer::~UdpTestPeer()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    // The lock is released before the join, since serve() needs it to see the flag. Closing the
    // sockets has to wait until the thread no longer uses them.
    m_thread.join();
    ::close(m_socket);
    ::close(m_otherSocket);
}

std::string UdpTestPeer::addressText() const
{
    sockaddr_in local{};
    socklen_t length = sizeof local;
    ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&local), &length);
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &local.sin_addr, text, sizeof text);
    return std::string(text) + ":" + std::to_string(m_port);
}

void UdpTestPeer::addStep(Step step)
{
    std::lock_guard lock(m_mutex);
    m_script.push_back(std::move(step));
}

void UdpTestPeer::reply(const std::string& bytes)
{
    addStep({StepKind::Reply, bytes, {}});
}

void UdpTestPeer::stayQuiet(int requests)
{
    for (int i = 0; i < requests; ++i)
        addStep({StepKind::Quiet, {}, {}});
}

void UdpTestPeer::replyAfter(std::chrono::milliseconds delay, const std::string& bytes)
{
    addStep({StepKind::Reply, bytes, delay});
}

void UdpTestPeer::replyFromOtherPort(const std::string& bytes)
{
    addStep({StepKind::OtherPort, bytes, {}});
}

void UdpTestPeer::replyAfterEmptyDatagram(const std::string& bytes)
{
    addStep({StepKind::EmptyFirst, bytes, {}});
}

void UdpTestPeer::setDefaultReply(std::optional<std::string> bytes)
{
    std::lock_guard lock(m_mutex);
    m_defaultReply = std::move(bytes);
}

std::vector<UdpTestPeer::Received> UdpTestPeer::received() const
{
    std::lock_guard lock(m_mutex);
    return m_received;
}

bool UdpTestPeer::waitForRequests(size_t count, std::chrono::milliseconds deadline) const
{
    std::unique_lock lock(m_mutex);
    // The condition is tested before waiting, so a count already reached returns at once. The wait
    // gives up the lock, which lets serve() add records.
    return m_receivedChanged.wait_for(lock, deadline, [&] { return m_received.size() >= count; });
}

UdpTestPeer::Step UdpTestPeer::nextStep()
{
    std::lock_guard lock(m_mutex);
    if (!m_script.empty()) {
        Step step = m_script.front();
        m_script.pop_front();
        return step;
    }
    // The default counts only once the script is empty, and without one the request stays
    // unanswered.
    if (m_defaultReply)
        return {StepKind::Reply, *m_defaultReply, {}};
    return {StepKind::Quiet, {}, {}};
}

void UdpTestPeer::serve()
{
    for (;;) {
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping)
                return;
        }
        pollfd watch{m_socket, POLLIN, 0};
        // The 20 ms limit brings the loop back to the stop flag even when nothing arrives.
        if (::poll(&watch, 1, 20) <= 0)
            continue;
        // Larger than any UDP payload over IPv4, so no datagram is cut short.
        char buffer[65536];
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        const ssize_t size = ::recvfrom(m_socket, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from),
                                        &fromLength);
        if (size < 0)
            continue;
        {
            std::lock_guard lock(m_mutex);
            // Recorded before the answer goes out, so a test holding its reply already finds the
            // request in received().
            m_received.push_back({std::string(buffer, static_cast<size_t>(size)), ntohs(from.sin_port),
                                  std::chrono::steady_clock::now()});
        }
        m_receivedChanged.notify_all();
        // Runs without the lock, so received() works during a delayed step. Datagrams arriving
        // meanwhile wait in the socket and are handled in order.
        perform(nextStep(), &from, fromLength);
    }
}

void UdpTestPeer::perform(const Step& step, const void* to, unsigned toLength)
{
    if (step.kind == StepKind::Quiet)
        return;
    if (step.delay.count() > 0)
        std::this_thread::sleep_for(step.delay);
    const auto* peer = static_cast<const sockaddr*>(to);
    // This sends only the extra empty datagram; the real reply follows through the common send
    // below.
    if (step.kind == StepKind::EmptyFirst)
        ::sendto(m_socket, "", 0, 0, peer, toLength);
    const int from = step.kind == StepKind::OtherPort ? m_otherSocket : m_socket;
    ::sendto(from, step.bytes.data(), step.bytes.size(), 0, peer, toLength);
}

} // namespace vireloom::test
