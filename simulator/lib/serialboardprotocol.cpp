/*
 * Interprets serial input one byte at a time as a state machine: an attention byte arms it, the
 * next letter runs a command, and a write command switches it to collecting a settings block. The
 * state outlives each call, so a command or block may be split over several receive calls. It does
 * no locking, so callers must not overlap their calls.
 */
#include "serialboardprotocol.h"

#include <cstring>
#include <numeric>
#include <utility>

namespace vireloom::sim {

namespace {

constexpr char Attention = '+';
constexpr const char *LineEnd = "\r\n";

bool sumIsZero(const SettingsBlock::Bytes &bytes)
{
    // The sum wraps at 256, so bytes 200 and 56 add up to zero.
    return std::accumulate(bytes.begin(), bytes.end(), uint8_t{0},
                           [](uint8_t sum, uint8_t byte) { return static_cast<uint8_t>(sum + byte); }) == 0;
}

} // namespace

SerialBoardProtocol::SerialBoardProtocol(Controller controller) : m_controller(std::move(controller)) {}

/*! \brief The board's answer to \a bytes received at \a now. */
std::string SerialBoardProtocol::receive(std::string_view bytes, Clock::time_point now)
{
    // Done first, so bytes that arrive after the time-out are read as commands and not as the rest
    // of the block.
    std::string answer = expire(now);
    for (const char c : bytes) {
        if (m_faults.silent)
            continue;
        // Tested before the attention byte, because a '+' inside a block is plain data.
        if (m_state == State::Receiving) {
            answer += receiveBlockByte(static_cast<uint8_t>(c), now);
        } else if (c == Attention) {
            m_state = State::Armed;
            answer += Attention;
        } else if (m_state == State::Armed) {
            // Must come before command, which moves to Receiving for 'y'. An unknown letter also
            // uses up the attention.
            m_state = State::Idle;
            answer += command(c);
        }
    }
    return answer;
}

/*! \brief Gives up a write that has stalled past the byte time-out at \a now; its answer. */
std::string SerialBoardProtocol::expire(Clock::time_point now)
{
    // A gap equal to the time-out already counts: at 500 ms, 499 keeps waiting and 500 gives up.
    if (m_state != State::Receiving || now - m_lastByte < m_byteTimeout)
        return {};
    m_state = State::Idle;
    std::memset(m_incoming.data(), 0, m_incoming.size());
    note("y stalled at byte " + std::to_string(m_received));
    return "ER\r\n";
}

std::string SerialBoardProtocol::takeEvents()
{
    return std::exchange(m_events, std::string());
}

std::string SerialBoardProtocol::command(char letter)
{
    switch (letter) {
    case 'v':
        note("v");
        return std::string(m_faults.wrongIdentification ? "XBOARD" : IdentificationWord) + ' ' +
               m_controller.version() + LineEnd;
    case 'x': {
        note("x");
        SettingsBlock::Bytes block = m_controller.block();
        // Changes only this local copy; 0xFF wraps to 0.
        if (m_faults.corruptCheckByte)
            ++block.back();
        return std::string(block.begin(), block.end());
    }
    case 'y':
        note("y");
        m_state = State::Receiving;
        m_received = 0;
        // Starts the clock before any data, so a write that never sends a byte expires too.
        m_lastByte = Clock::now();
        return LineEnd;
    case 's':
    case 'r':
        note(std::string(1, letter));
        return LineEnd;
    default:
        return {};
    }
}

std::string SerialBoardProtocol::receiveBlockByte(uint8_t byte, Clock::time_point now)
{
    m_lastByte = now;
    const size_t index = m_received++;
    m_incoming[index] = byte;
    std::string answer;
    // Counts from 0, and the byte is kept even when its echo is dropped.
    if (static_cast<int>(index) != m_faults.dropEchoAt)
        answer += static_cast<char>(byte);
    // The last byte's echo precedes the verdict, and leaving Receiving here keeps the index within
    // the buffer.
    if (m_received == m_incoming.size())
        answer += finishWrite();
    return answer;
}

std::string SerialBoardProtocol::finishWrite()
{
    m_state = State::Idle;
    const bool valid = sumIsZero(m_incoming) && m_incoming[0] == Marker && m_incoming[1] == Marker;
    const bool stored = valid && !m_faults.rejectWrites;
    // store gets a reference to the buffer, so it must run before the wipe below.
    if (stored)
        m_controller.store(m_incoming);
    std::memset(m_incoming.data(), 0, m_incoming.size());
    note(stored ? "y stored" : "y refused");
    std::string answer = m_faults.plusLine ? "+\r\n" : "";
    return answer + (valid ? "OK\r\n" : "ER\r\n");
}

void SerialBoardProtocol::note(const std::string &event)
{
    m_events += event + '\n';
}

} // namespace vireloom::sim
