/*
 * Serves a set of simulated controllers over UDP from one background thread. The constructor
 * builds the controller states, start() binds the sockets and launches run(), and stop() joins the
 * thread before it releases what the thread uses. A datagram passes from serve() to answer(),
 * which dispatches it against the controller's state, logs it and sends the answers or queues the
 * delayed ones for sendDue(). Controller states are shared with callers on other threads, so the
 * network thread touches them only under m_stateMutex, while the queue of delayed answers is
 * changed off that thread only after the join.
 */
#include "network.h"

#include "controllerbuilder.h"
#include "firmware.h"
#include "requestdispatcher.h"

#include <algorithm>
#include <arpa/inet.h>
#include <poll.h>
#include <set>
#include <stdexcept>
#include <sys/eventfd.h>
#include <unistd.h>

namespace vireloom::sim {

namespace {

constexpr auto kTickPeriod = std::chrono::seconds(1);
// Longest wait in milliseconds with nothing queued; it also bounds how late an idle network
// notices that a tick is due.
constexpr int kIdlePollMs = 200;

// Host byte order puts the last octet in the low bits, so callers can add an index or set the low
// byte with plain arithmetic.
uint32_t hostOrder(const std::string &address)
{
    in_addr raw{};
    inet_pton(AF_INET, address.c_str(), &raw);
    return ntohl(raw.s_addr);
}

std::string dotted(uint32_t host)
{
    in_addr raw{htonl(host)};
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &raw, text, sizeof text);
    return text;
}

std::string broadcastOf(const std::string &address)
{
    return dotted(hostOrder(address) | 0xFFu);
}

} // namespace

Network::Network(NetworkDescription description, NetworkOptions options)
    : m_description(std::move(description)), m_options(options), m_strict(options.strict)
{
    // Must come before the controllers are built, since each one is given the clock's current
    // time.
    if (m_options.stoppedClock)
        m_clock.setManual(*m_options.stoppedClock);
    for (int i = 0; i < static_cast<int>(m_description.controllers.size()); ++i)
        m_controllers.push_back(ControllerBuilder::build(m_description.controllers[static_cast<size_t>(i)],
                                                         addressOf(i), m_clock.now()));
}

Network::~Network()
{
    // A std::thread still joinable when destroyed would terminate the program.
    stop();
}

/*! \brief Binds every controller's socket and starts serving; false with \a error otherwise. */
bool Network::start(std::string &error)
{
    if (m_thread.joinable())
        return true;
    if (!bindAll(error))
        return false;
    m_wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // Reset before the thread exists, so that a network stopped earlier can run again.
    m_stopping = false;
    m_lastTick = std::chrono::steady_clock::now();
    m_thread = std::thread([this] { run(); });
    return true;
}

/*! \brief Starts serving; throws when a socket cannot be bound. */
void Network::start()
{
    std::string error;
    if (!start(error))
        throw std::runtime_error(error);
}

/*! \brief Stops serving and closes every socket; the state stays readable. */
void Network::stop()
{
    if (!m_thread.joinable())
        return;
    // Set before the wake-up, so the loop sees the flag as soon as poll() returns instead of after
    // its timeout.
    m_stopping = true;
    wake();
    // The thread polls and reads these descriptors, so they are closed only once it has ended.
    // Delayed answers still queued are then dropped.
    m_thread.join();
    ::close(m_wakeFd);
    m_wakeFd = -1;
    m_sockets.clear();
    m_otherPortSockets.clear();
    m_broadcastSockets.clear();
    m_pending.clear();
}

/*! \brief "127.0.0.x:port" of controller \a index, as the PC's address text would be. */
std::string Network::controllerAddress(int index) const
{
    return controllerIp(index) + ":" + std::to_string(controllerPort(index));
}

std::string Network::controllerIp(int index) const
{
    return addressOf(index);
}

/*! \brief The port controller \a index answers on; 0 before start() with free ports. */
uint16_t Network::controllerPort(int index) const
{
    // While bindAll() runs, socket i is not in the list yet, so this falls through to the
    // configured port, which is the one to bind. Afterwards the socket reports its real port, also
    // when the system chose it.
    if (static_cast<size_t>(index) < m_sockets.size())
        return m_sockets[static_cast<size_t>(index)].port();
    const int own = m_description.controllers.at(static_cast<size_t>(index)).port;
    return static_cast<uint16_t>(m_options.ephemeralPorts ? 0 : own >= 0 ? own : m_description.port);
}

/*! \brief "127.x.y.255:port" of each broadcast socket (with the broadcast option). */
std::vector<std::string> Network::broadcastAddresses() const
{
    std::vector<std::string> addresses;
    for (const UdpSocket &socket : m_broadcastSockets)
        addresses.push_back(socket.address() + ":" + std::to_string(socket.port()));
    return addresses;
}

/*! \brief Stops the clock if it runs, moves it on by \a by and lets the controllers catch up. */
void Network::advanceClock(std::chrono::seconds by)
{
    // Freezes the clock at its present time first, so the step is exact and later time passes only
    // through further steps.
    if (!m_clock.isManual())
        m_clock.setManual(m_clock.now());
    m_clock.advance(by);
    tick();
}

/*! \brief Fresh readings, the log records and the program scans due, for every controller, now. */
void Network::tick()
{
    // The mutex is not recursive: calling this, or a setter below, from inside a withController()
    // function would deadlock.
    std::lock_guard lock(m_stateMutex);
    for (ControllerState &state : m_controllers) {
        // Log and readings follow the controller's own wall time, the program scans the shared
        // simulation clock.
        const auto now = state.wallTime(m_clock);
        state.catchUpLog(now);
        state.refreshInputs(now);
        Firmware(state).catchUp(m_clock.now());
    }
}

void Network::setFaults(int controller, const Faults &faults)
{
    withController(controller, [&](ControllerState &state) { state.faults = faults; });
}

void Network::setModuleFaults(int controller, int moduleNumber, const Faults &faults)
{
    withController(controller, [&](ControllerState &state) {
        // A number without a module is ignored, whereas a bad controller index throws from
        // withController().
        if (ModuleState *module = state.module(moduleNumber))
            module->faults = faults;
    });
}

void Network::setAlarm(int controller, int alarm)
{
    withController(controller, [&](ControllerState &state) { state.alarm = alarm; });
}

void Network::setStrict(bool strict)
{
    std::lock_guard lock(m_stateMutex);
    m_strict = strict;
}

/*! \brief Waits until \a total requests in all have been processed. */
bool Network::waitForRequests(size_t total, std::chrono::milliseconds timeout) const
{
    // Requests are logged before their answers leave, so reaching the total does not mean that the
    // answers have arrived.
    return m_log.waitForSize(total, timeout);
}

std::string Network::addressOf(int index) const
{
    const ControllerDescription &c = m_description.controllers.at(static_cast<size_t>(index));
    if (!c.address.empty())
        return c.address;
    return dotted(hostOrder(m_description.baseAddress) + static_cast<uint32_t>(index));
}

bool Network::bindAll(std::string &error)
{
    for (int i = 0; i < controllerCount(); ++i) {
        // The second socket takes any free port on the same address. It is only sent from: run()
        // does not poll it.
        UdpSocket own, other;
        if (!own.bind(addressOf(i), controllerPort(i), error) || !other.bind(addressOf(i), 0, error))
            return false;
        m_sockets.push_back(std::move(own));
        m_otherPortSockets.push_back(std::move(other));
    }
    if (!m_options.broadcast)
        return true;
    std::set<std::string> subnets;
    for (int i = 0; i < controllerCount(); ++i)
        subnets.insert(broadcastOf(addressOf(i)));
    const auto port = static_cast<uint16_t>(m_options.ephemeralPorts ? 0 : m_description.port);
    for (const std::string &address : subnets) {
        UdpSocket socket;
        if (!socket.bind(address, port, error))
            return false;
        m_broadcastSockets.push_back(std::move(socket));
    }
    return true;
}

void Network::run()
{
    // Built once, as the socket lists stay unchanged while the thread runs. Entry 0 is the
    // wake-up, so entry i belongs to socket index i - 1: with three controllers, entry 4 is index
    // 3, the first broadcast socket.
    std::vector<pollfd> fds;
    fds.push_back({m_wakeFd, POLLIN, 0});
    for (const UdpSocket &socket : m_sockets)
        fds.push_back({socket.descriptor(), POLLIN, 0});
    for (const UdpSocket &socket : m_broadcastSockets)
        fds.push_back({socket.descriptor(), POLLIN, 0});
    while (!m_stopping) {
        ::poll(fds.data(), fds.size(), pollTimeoutMs());
        if (fds[0].revents & POLLIN) {
            uint64_t count = 0;
            [[maybe_unused]] const ssize_t drained = ::read(m_wakeFd, &count, sizeof count);
        }
        for (size_t i = 1; i < fds.size(); ++i)
            if (fds[i].revents & POLLIN)
                serve(static_cast<int>(i - 1));
        sendDue();
        const auto now = std::chrono::steady_clock::now();
        if (now - m_lastTick >= kTickPeriod) {
            // Counts from now rather than adding a period, so a long delay leads to one tick, not
            // a burst.
            m_lastTick = now;
            tick();
        }
    }
}

int Network::pollTimeoutMs() const
{
    auto timeout = std::chrono::milliseconds(kIdlePollMs);
    const auto now = std::chrono::steady_clock::now();
    // Rounds up, so an answer due in 12.3 ms waits 13 ms; rounding down would spin with zero
    // timeouts just before it is due. An overdue one gives 0, because a negative timeout makes
    // poll() wait without limit.
    for (const Pending &pending : m_pending)
        timeout = std::min(timeout, std::chrono::ceil<std::chrono::milliseconds>(pending.due - now));
    return static_cast<int>(std::max<long>(timeout.count(), 0));
}

// Socket index: controllers first, then the broadcast sockets.
void Network::serve(int socketIndex)
{
    const bool broadcast = socketIndex >= controllerCount();
    UdpSocket &socket = broadcast ? m_broadcastSockets[static_cast<size_t>(socketIndex - controllerCount())]
                                  : m_sockets[static_cast<size_t>(socketIndex)];
    while (const auto datagram = socket.receive()) {
        if (!broadcast) {
            answer(socketIndex, *datagram, false);
            continue;
        }
        // One broadcast datagram is answered and logged once for each controller of that subnet,
        // and each answers from its own sockets.
        for (int i = 0; i < controllerCount(); ++i)
            if (broadcastOf(addressOf(i)) == socket.address())
                answer(i, *datagram, true);
    }
}

void Network::answer(int controller, const UdpSocket::Datagram &datagram, bool broadcast)
{
    LoggedRequest entry;
    entry.controller = controller;
    entry.bytes = datagram.bytes;
    entry.sourceAddress = datagram.fromAddress;
    entry.sourcePort = datagram.fromPort;
    entry.received = std::chrono::steady_clock::now();
    entry.broadcast = broadcast;
    // Filled under the lock but sent after it is released, so socket work does not hold up
    // withController().
    std::vector<Pending> sends;
    {
        std::lock_guard lock(m_stateMutex);
        ControllerState &state = m_controllers[static_cast<size_t>(controller)];
        CommandContext context{state.wallTime(m_clock), m_strict, m_options.answerUnknown,
                               m_options.discoveryAnswerPort, m_options.discoveryCopyToSource, m_options.rescanTime};
        const RequestDispatcher::Result result = RequestDispatcher(state, context).dispatch(datagram.bytes);
        entry.wellFormed = result.wellFormed;
        // The delay counts from reception, not from the end of the dispatch.
        for (const Outgoing &out : result.sends)
            sends.push_back({entry.received + out.delay, controller, out, datagram.fromAddress, datagram.fromPort});
    }
    for (const Pending &pending : sends) {
        entry.answered = entry.answered || !pending.send.bytes.empty();
        // With several answers the log keeps the bytes of the last one that is not empty.
        if (!pending.send.bytes.empty())
            entry.replyBytes = pending.send.bytes;
    }
    // Entered before the answer leaves: whoever holds the answer finds the request in the log.
    m_log.add(std::move(entry));
    for (const Pending &pending : sends) {
        if (pending.send.delay.count() > 0)
            m_pending.push_back(pending);
        else
            send(pending);
    }
}

void Network::sendDue()
{
    const auto now = std::chrono::steady_clock::now();
    // Moves the due answers to the end with both groups in their old order, so answers due in the
    // same pass leave in the order they were queued, not by due time.
    const auto due = std::stable_partition(m_pending.begin(), m_pending.end(),
                                           [&](const Pending &pending) { return pending.due > now; });
    for (auto it = due; it != m_pending.end(); ++it)
        send(*it);
    m_pending.erase(due, m_pending.end());
}

void Network::send(const Pending &pending)
{
    const auto index = static_cast<size_t>(pending.controller);
    UdpSocket &socket = pending.send.fromOtherPort ? m_otherPortSockets[index] : m_sockets[index];
    // Goes back to the port the request came from unless the answer names its own.
    socket.sendTo(pending.send.bytes, pending.destination, pending.send.port.value_or(pending.sourcePort));
}

void Network::wake()
{
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_wakeFd, &one, sizeof one);
}

} // namespace vireloom::sim
