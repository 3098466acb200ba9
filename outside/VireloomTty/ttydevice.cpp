#include "ttydevice.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "serialportmap.h"

namespace vireloom {

namespace {

constexpr std::array<speed_t, 7> Speeds = {B2400, B4800, B9600, B19200, B38400, B57600, B115200};
constexpr size_t ReadChunk = 256;

int MillisecondsUntil(TtyDevice::Deadline deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// Waits for the descriptor to become ready for \a events; false at the deadline or on a hang-up.
bool WaitReady(int fd, short events, TtyDevice::Deadline deadline)
{
    for (;;) {
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, MillisecondsUntil(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        return ready > 0 && (entry.revents & events) != 0;
    }
}

} // namespace

TtyDevice::~TtyDevice()
{
    Disconnect();
}

/// \brief The moment \a milliseconds from now.
TtyDevice::Deadline TtyDevice::After(int milliseconds)
{
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0));
}

/// \brief Chooses the speed of the next connect by its code; false for an unknown code.
bool TtyDevice::SetSpeed(int code)
{
    if (code < 0 || code >= static_cast<int>(Speeds.size()))
        return false;
    m_speed = Speeds[static_cast<size_t>(code)];
    return true;
}

/// \brief Chooses the port of the next connect; false outside 1..255.
bool TtyDevice::SetPort(int port)
{
    if (port < SerialPortMap::FirstPort || port > SerialPortMap::LastPort)
        return false;
    m_port = port;
    return true;
}

/// \brief Opens the chosen port raw; true when open (a port already open stays open).
bool TtyDevice::Connect()
{
    if (Connected())
        return true;
    const std::string path = SerialPortMap::PathOf(m_port);
    if (path.empty() || !OpenExclusive(path))
        return false;
    if (!MakeRaw()) {
        Disconnect();
        return false;
    }
    FlushInput();
    return true;
}

/// \brief Gives the port back with the settings it had.
void TtyDevice::Disconnect()
{
    if (!Connected())
        return;
    ::tcsetattr(m_fd, TCSANOW, &m_saved);
    ::ioctl(m_fd, TIOCNXCL);
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
    ForgetReceived();
}

// Without O_NONBLOCK the open could wait for a carrier that a bare cable never raises. The lock
// and the exclusive mode keep a second program (or a second copy) off a port in use.
bool TtyDevice::OpenExclusive(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    if (!::isatty(fd) || ::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::tcgetattr(fd, &m_saved) != 0) {
        ::close(fd);
        return false;
    }
    ::ioctl(fd, TIOCEXCL);
    m_fd = fd;
    return true;
}

bool TtyDevice::MakeRaw()
{
    termios raw = m_saved;
    ::cfmakeraw(&raw);
    raw.c_cflag |= CLOCAL | CREAD;
    raw.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS | CSTOPB | PARENB);
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    ::cfsetispeed(&raw, m_speed);
    ::cfsetospeed(&raw, m_speed);
    return ::tcsetattr(m_fd, TCSANOW, &raw) == 0;
}

/// \brief Drops what was received and not yet read, here and in the driver.
void TtyDevice::FlushInput()
{
    ForgetReceived();
    if (Connected())
        ::tcflush(m_fd, TCIFLUSH);
}

/// \brief Hands \a count bytes to the port before the deadline; false when the port refused them.
bool TtyDevice::Send(const void* bytes, size_t count, Deadline deadline)
{
    if (!Connected())
        return false;
    const auto* next = static_cast<const uint8_t*>(bytes);
    while (count > 0) {
        const ssize_t written = ::write(m_fd, next, count);
        if (written > 0) {
            next += written;
            count -= static_cast<size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && errno != EAGAIN)
            return false;
        if (!WaitReady(m_fd, POLLOUT, deadline))
            return false;
    }
    return true;
}

/// \brief True when \a byte arrives before the deadline; the bytes before it are dropped.
bool TtyDevice::WaitForByte(uint8_t byte, Deadline deadline)
{
    for (;;) {
        const int next = NextByte(deadline);
        if (next < 0)
            return false;
        if (next == byte)
            return true;
    }
}

/// \brief Reads up to \a end into \a buffer as zero-terminated text (without \a end); false at the
/// deadline or when size - 1 characters came without it.
bool TtyDevice::ReadLine(char end, char* buffer, size_t size, Deadline deadline)
{
    if (buffer == nullptr || size == 0)
        return false;
    size_t length = 0;
    buffer[0] = '\0';
    while (length + 1 < size) {
        const int next = NextByte(deadline);
        if (next < 0)
            return false;
        if (next == static_cast<uint8_t>(end))
            return true;
        buffer[length++] = static_cast<char>(next);
        buffer[length] = '\0';
    }
    return false;
}

/// \brief Fills \a buffer with exactly \a size bytes before the deadline.
bool TtyDevice::ReadExactly(uint8_t* buffer, size_t size, Deadline deadline)
{
    for (size_t i = 0; i < size; ++i) {
        const int next = NextByte(deadline);
        if (next < 0)
            return false;
        buffer[i] = static_cast<uint8_t>(next);
    }
    return true;
}

// A settings block passes through here with the board's passwords: no copy of it stays behind.
void TtyDevice::ForgetReceived()
{
    explicit_bzero(m_received.data(), m_received.size());
    m_received.clear();
    m_readPosition = 0;
}

int TtyDevice::NextByte(Deadline deadline)
{
    if (m_readPosition == m_received.size() && !Fill(deadline))
        return -1;
    return static_cast<uint8_t>(m_received[m_readPosition++]);
}

bool TtyDevice::Fill(Deadline deadline)
{
    ForgetReceived();
    if (!Connected())
        return false;
    std::array<char, ReadChunk> chunk{};
    for (;;) {
        const ssize_t count = ::read(m_fd, chunk.data(), chunk.size());
        if (count > 0) {
            m_received.assign(chunk.data(), static_cast<size_t>(count));
            explicit_bzero(chunk.data(), chunk.size());
            return true;
        }
        if (count < 0 && errno == EINTR)
            continue;
        // 0 or EAGAIN: nothing yet. A hang-up (the other end gone) ends the wait at once.
        if (count < 0 && errno != EAGAIN)
            return false;
        if (!WaitReady(m_fd, POLLIN, deadline))
            return false;
    }
}

} // namespace vireloom
