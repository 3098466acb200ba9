#pragma once

#include "serialfaults.h"
#include "settingsblock.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vireloom::sim {

// What a controller board says on its serial port, byte for byte. A command letter counts only
// right after the attention "+" (which the board echoes); command letters themselves are never
// echoed:
//   "v"  the identification line "VBOARD <version>\r\n"
//   "x"  the 513 bytes of the settings block
//   "y"  "\r\n", then the board takes 513 bytes, echoing each one; a block whose bytes sum to 0
//        and whose first two bytes are the marker is stored; the answer is "OK\r\n" (or "ER\r\n")
//   "s"  stop: "\r\n"          "r"  reset: "\r\n"
// A write that stalls for longer than the byte time-out is given up with "ER\r\n".
class SerialBoardProtocol {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr uint8_t Marker = 0xA5;
    static constexpr std::string_view IdentificationWord = "VBOARD";

    // The board's side of the controller it stands for: its version, its block, and where a
    // block written over the cable goes.
    struct Controller {
        std::function<std::string()> version;
        std::function<SettingsBlock::Bytes()> block;
        std::function<void(const SettingsBlock::Bytes &)> store;
    };

    explicit SerialBoardProtocol(Controller controller);

    void setFaults(const SerialFaults &faults) { m_faults = faults; }
    void setByteTimeout(std::chrono::milliseconds timeout) { m_byteTimeout = timeout; }

    std::string receive(std::string_view bytes, Clock::time_point now);
    std::string expire(Clock::time_point now);
    // One line per command carried out ("v", "x", "y stored", "y refused", ...).
    std::string takeEvents();

private:
    enum class State { Idle, Armed, Receiving };

    std::string command(char letter);
    std::string receiveBlockByte(uint8_t byte, Clock::time_point now);
    std::string finishWrite();
    void note(const std::string &event);

    Controller m_controller;
    SerialFaults m_faults;
    std::chrono::milliseconds m_byteTimeout{500};
    State m_state = State::Idle;
    SettingsBlock::Bytes m_incoming{};
    size_t m_received = 0;
    Clock::time_point m_lastByte;
    std::string m_events;
};

} // namespace vireloom::sim
