#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include <termios.h>

namespace vireloom {

// One serial port opened raw (8 data bits, no parity, one stop bit, no flow control, no line
// editing) and never blocking: every wait is a poll() against a deadline.
class TtyDevice {
public:
    using Deadline = std::chrono::steady_clock::time_point;

    TtyDevice() = default;
    ~TtyDevice();
    TtyDevice(const TtyDevice&) = delete;
    TtyDevice& operator=(const TtyDevice&) = delete;

    static Deadline After(int milliseconds);

    bool SetSpeed(int code);
    bool SetPort(int port);
    bool Connect();
    void Disconnect();
    bool Connected() const { return m_fd >= 0; }

    void FlushInput();
    bool Send(const void* bytes, size_t count, Deadline deadline);
    bool WaitForByte(uint8_t byte, Deadline deadline);
    bool ReadLine(char end, char* buffer, size_t size, Deadline deadline);
    bool ReadExactly(uint8_t* buffer, size_t size, Deadline deadline);

private:
    bool OpenExclusive(const std::string& path);
    bool MakeRaw();
    void ForgetReceived();
    int NextByte(Deadline deadline);
    bool Fill(Deadline deadline);

    int m_fd = -1;
    int m_port = 1;
    speed_t m_speed = B9600;
    termios m_saved{};
    std::string m_received;
    size_t m_readPosition = 0;
};

} // namespace vireloom
