// The library's calls: one port per process, as the serial set-up uses it.
#include "VireloomTty.h"

#include <cstring>
#include <mutex>

#include "ttydevice.h"

namespace {

// SendChar takes no timeout from its caller, so this one bounds it.
constexpr int SendTimeoutMs = 1000;

std::mutex& DeviceLock()
{
    static std::mutex lock;
    return lock;
}

// Built on first use, after the mutex that Locked takes first, so it is destroyed before that
// mutex. Its destructor then closes a port left open and restores its settings.
vireloom::TtyDevice& Device()
{
    static vireloom::TtyDevice device;
    return device;
}

// The lock is held for the whole call, waits included, so a disconnect from another thread blocks
// until a running exchange ends. The mutex is not recursive: a callback that called Locked again
// would deadlock.
template <typename Call>
auto Locked(Call&& call)
{
    const std::lock_guard lock(DeviceLock());
    return call(Device());
}

// The command text ends at its NUL, or at the end of the buffer that holds it.
bool SendText(vireloom::TtyDevice& device, const char* text, size_t capacity, int flushFirst,
              vireloom::TtyDevice::Deadline deadline)
{
    if (text == nullptr)
        return false;
    // Flushing must come before the send, or a late answer to an earlier command could pass for
    // this one's.
    if (flushFirst != 0)
        device.FlushInput();
    return device.Send(text, strnlen(text, capacity), deadline);
}

// For text of unknown size: the caller's string must then end in a NUL.
constexpr size_t UnboundedText = static_cast<size_t>(-1);

} // namespace

using vireloom::TtyDevice;

int rTtySetBaudRate(int code)
{
    return Locked([&](TtyDevice& device) { return device.SetSpeed(code) ? 1 : 0; });
}

int rTtySetPort(int port)
{
    return Locked([&](TtyDevice& device) { return device.SetPort(port) ? 1 : 0; });
}

// An open port counts as success and keeps its settings; a new speed or port takes effect after a
// disconnect.
int rTtyConnect()
{
    return Locked([](TtyDevice& device) { return device.Connect() ? 1 : 0; });
}

void rTtyDisconnect()
{
    Locked([](TtyDevice& device) {
        device.Disconnect();
        return 0;
    });
}

void FlushInBuffer()
{
    Locked([](TtyDevice& device) {
        device.FlushInput();
        return 0;
    });
}

int SendStrAndWaitFor(const char* text, char awaited, int timeoutMs, int flushFirst)
{
    return Locked([&](TtyDevice& device) {
        // One deadline spans both steps: if sending uses 200 of 500 ms, 300 remain for the answer.
        const auto deadline = TtyDevice::After(timeoutMs);
        return SendText(device, text, UnboundedText, flushFirst, deadline) &&
                       device.WaitForByte(static_cast<uint8_t>(awaited), deadline)
                   ? 1
                   : 0;
    });
}

namespace {

// Sends the command held in the buffer, then lets \a receive fill the same buffer by the deadline.
template <typename Receive>
int SendBufferThen(char* buffer, int size, int timeoutMs, int flushFirst, Receive&& receive)
{
    return Locked([&](TtyDevice& device) {
        if (buffer == nullptr || size <= 0)
            return 0;
        const auto deadline = TtyDevice::After(timeoutMs);
        // The command must be sent completely before receive overwrites it in the shared buffer.
        if (!SendText(device, buffer, static_cast<size_t>(size), flushFirst, deadline))
            return 0;
        return receive(device, static_cast<size_t>(size), deadline) ? 1 : 0;
    });
}

} // namespace

int SendAndGetStrUptoChar(char end, char* buffer, int size, int timeoutMs, int flushFirst)
{
    return SendBufferThen(buffer, size, timeoutMs, flushFirst,
                          [&](TtyDevice& device, size_t capacity, TtyDevice::Deadline deadline) {
                              // The terminator needs a place: a size of 16 accepts at most 15
                              // characters.
                              return device.ReadLine(end, buffer, capacity, deadline);
                          });
}

int SendAndGetBlock(char* buffer, int size, int timeoutMs, int flushFirst)
{
    return SendBufferThen(buffer, size, timeoutMs, flushFirst,
                          [&](TtyDevice& device, size_t capacity, TtyDevice::Deadline deadline) {
                              // Here size is also the exact answer length, and no terminator is
                              // added. A timeout can leave the buffer partly overwritten.
                              return device.ReadExactly(reinterpret_cast<uint8_t*>(buffer), capacity, deadline);
                          });
}

int SendChar(unsigned char byte)
{
    return Locked([&](TtyDevice& device) { return device.Send(&byte, 1, TtyDevice::After(SendTimeoutMs)) ? 1 : 0; });
}

// Bytes received after the match stay queued, so GetStrUptoChar can read on from there.
int WaitFor(unsigned char byte, int timeoutMs)
{
    return Locked([&](TtyDevice& device) { return device.WaitForByte(byte, TtyDevice::After(timeoutMs)) ? 1 : 0; });
}

int GetStrUptoChar(char end, char* buffer, int size, int timeoutMs)
{
    return Locked([&](TtyDevice& device) {
        if (buffer == nullptr || size <= 0)
            return 0;
        return device.ReadLine(end, buffer, static_cast<size_t>(size), TtyDevice::After(timeoutMs)) ? 1 : 0;
    });
}
