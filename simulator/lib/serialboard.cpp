/*
 * Runs a pseudo-terminal on a worker thread that feeds incoming bytes to the serial protocol and
 * writes its answers back. start opens the terminal, makes the optional link and only then
 * launches the thread; stop undoes this in reverse, joining the thread before any descriptor is
 * closed. The protocol object is shared between the worker and the callers of the setters and
 * takeEvents, so each use of it holds m_protocolMutex. Settings are reached through Network
 * callbacks, not kept here.
 */
#include "serialboard.h"

#include "network.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace vireloom::sim {

namespace {

// Bounds each wait, so a stalled write is noticed and the stop flag is seen even when no bytes
// move.
constexpr int kPollMs = 20;
constexpr size_t kReadChunk = 1024;

// The callbacks keep a reference to the network, which must therefore outlive the board.
SerialBoardProtocol::Controller sharedController(Network &network, int index)
{
    SerialBoardProtocol::Controller controller;
    controller.version = [&network, index] {
        return network.withController(index, [](ControllerState &s) { return s.version; });
    };
    controller.block = [&network, index] {
        return network.withController(index, [](ControllerState &s) { return s.settings.bytes(); });
    };
    controller.store = [&network, index](const SettingsBlock::Bytes &bytes) {
        // Block, name and stored copy change inside a single withController call, so they are
        // updated together.
        network.withController(index, [&](ControllerState &s) {
            s.settings.replace(bytes);
            s.name = s.settings.name();
            s.storeSettings();
        });
    };
    return controller;
}

// Reads errno, so it must be called before any cleanup such as closeAll, whose close calls may
// overwrite it.
std::string systemError(const std::string &what)
{
    return what + ": " + std::strerror(errno);
}

} // namespace

SerialBoard::SerialBoard(Network &network, int controller)
    : m_controller(controller), m_protocol(sharedController(network, controller))
{
}

SerialBoard::~SerialBoard()
{
    // Destroying a std::thread that is still joinable would terminate the process.
    stop();
}

/*! \brief Opens the pseudo-terminal and starts answering on it. */
bool SerialBoard::start(std::string &error, const std::string &linkPath)
{
    // A second start while running succeeds without doing anything; a new linkPath is ignored.
    if (m_thread.joinable())
        return true;
    if (!openTerminal(error))
        return false;
    if (!linkPath.empty()) {
        struct stat existing {};
        // lstat looks at the link itself, so a leftover link is replaced even when its terminal is
        // gone. An ordinary file stays, and symlink then fails.
        if (::lstat(linkPath.c_str(), &existing) == 0 && S_ISLNK(existing.st_mode))
            ::unlink(linkPath.c_str());
        if (::symlink(m_terminalPath.c_str(), linkPath.c_str()) != 0) {
            error = systemError("cannot link " + linkPath);
            closeAll();
            return false;
        }
        // Set only once the link exists, so stop doesn't remove a path that start failed to claim.
        m_linkPath = linkPath;
    }
    // An earlier stop leaves the flag true, and the new thread would end at once.
    m_stopping = false;
    m_thread = std::thread([this] { run(); });
    return true;
}

/*! \brief Stops answering, removes the link and closes the terminal. */
void SerialBoard::stop()
{
    if (m_thread.joinable()) {
        // The flag is set before the wake-up write, so the thread finds it true when poll returns.
        m_stopping = true;
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(m_wakeFd, &one, sizeof one);
        m_thread.join();
    }
    if (!m_linkPath.empty())
        ::unlink(m_linkPath.c_str());
    m_linkPath.clear();
    closeAll();
}

std::string SerialBoard::path() const
{
    return m_linkPath.empty() ? m_terminalPath : m_linkPath;
}

void SerialBoard::setFaults(const SerialFaults &faults)
{
    std::lock_guard lock(m_protocolMutex);
    m_protocol.setFaults(faults);
}

void SerialBoard::setByteTimeout(std::chrono::milliseconds timeout)
{
    std::lock_guard lock(m_protocolMutex);
    m_protocol.setByteTimeout(timeout);
}

std::string SerialBoard::takeEvents()
{
    std::lock_guard lock(m_protocolMutex);
    return m_protocol.takeEvents();
}

// The far end is made raw at once and kept open: otherwise the terminal's default echo and line
// editing would mangle the first bytes, and the board would read a hang-up whenever the program
// closes its end.
bool SerialBoard::openTerminal(std::string &error)
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
        error = systemError("cannot open a pseudo-terminal");
        closeAll();
        return false;
    }
    // ptsname_r fills this caller-owned buffer, whereas ptsname may use storage shared between
    // threads.
    std::array<char, 128> name{};
    if (::ptsname_r(m_master, name.data(), name.size()) != 0) {
        error = systemError("cannot name the pseudo-terminal");
        closeAll();
        return false;
    }
    m_terminalPath = name.data();
    m_slave = ::open(m_terminalPath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios raw{};
    if (m_slave < 0 || ::tcgetattr(m_slave, &raw) != 0) {
        error = systemError("cannot open " + m_terminalPath);
        closeAll();
        return false;
    }
    ::cfmakeraw(&raw);
    ::tcsetattr(m_slave, TCSANOW, &raw);
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    return true;
}

void SerialBoard::run()
{
    std::array<pollfd, 2> fds{{{m_master, POLLIN, 0}, {m_wakeFd, POLLIN, 0}}};
    std::array<char, kReadChunk> chunk{};
    while (!m_stopping) {
        ::poll(fds.data(), fds.size(), kPollMs);
        std::string received;
        // The master is non-blocking, so this drains what is waiting and ends when read returns
        // -1; 1500 waiting bytes could arrive as 1024 and then 476.
        for (;;) {
            const ssize_t count = ::read(m_master, chunk.data(), chunk.size());
            if (count <= 0)
                break;
            received.append(chunk.data(), static_cast<size_t>(count));
        }
        std::string reply;
        {
            std::lock_guard lock(m_protocolMutex);
            const auto now = SerialBoardProtocol::Clock::now();
            // receive checks the time-out itself, so expire is needed only when nothing came in.
            reply = received.empty() ? m_protocol.expire(now) : m_protocol.receive(received, now);
        }
        // Sent after the lock is released, so a program that reads slowly doesn't hold up
        // setFaults or takeEvents.
        answer(reply);
    }
}

void SerialBoard::answer(const std::string &bytes)
{
    size_t sent = 0;
    // A write may take only part of the answer. When the terminal is full, the loop waits for room
    // in short steps and gives up the rest once stop is requested.
    while (sent < bytes.size() && !m_stopping) {
        const ssize_t count = ::write(m_master, bytes.data() + sent, bytes.size() - sent);
        if (count > 0) {
            sent += static_cast<size_t>(count);
            continue;
        }
        if (count < 0 && errno != EAGAIN && errno != EINTR)
            return;
        pollfd out{m_master, POLLOUT, 0};
        ::poll(&out, 1, kPollMs);
    }
}

void SerialBoard::closeAll()
{
    // Resetting each descriptor to -1 makes repeated calls harmless, as when stop runs again from
    // the destructor.
    for (int *fd : {&m_slave, &m_master, &m_wakeFd}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

} // namespace vireloom::sim
