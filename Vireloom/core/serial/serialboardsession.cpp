#include "serialboardsession.h"

#include <array>
#include <chrono>
#include <cstring>
#include <sstream>
#include <thread>
#include <vector>

#include "VireloomTty.h"
#include "core/protocol/timeoutscale.h"
#include "serialports.h"

namespace vireloom {

namespace {

constexpr int AttentionMs = 100;
constexpr int CommandLineMs = 100;
constexpr int AnswerMs = 1000;
constexpr int ResetMs = 3000;
constexpr int EchoMs = 200;
constexpr int WriteAnswerMs = 2000;
constexpr auto BeforeFirstByte = std::chrono::milliseconds(10);
constexpr int Tries = 3;
constexpr int IdentificationSize = 32;
constexpr int WriteAnswerSize = 10;
constexpr int ProgressEvery = 16;
constexpr char LineFeed = '\n';

int Wait(int milliseconds)
{
    return scaledTimeoutMs(milliseconds);
}

// The identification answer: the board's word, then its version.
bool ReadIdentification(const std::string& answer, std::string& version)
{
    std::string text = answer;
    for (char& c : text) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    std::istringstream words(text);
    std::string word;
    if (!(words >> word) || word != SerialBoardSession::IdentificationWord)
        return false;
    return static_cast<bool>(words >> version);
}

} // namespace

SerialBoardSession::~SerialBoardSession()
{
    ClosePort();
}

/// \brief Closes the port in use and opens \a port at the board's speed; true when it is open.
bool SerialBoardSession::OpenPort(int port)
{
    ClosePort();
    rTtySetBaudRate(SerialPorts::BoardSpeedCode);
    rTtySetPort(port);
    m_connected = rTtyConnect() != 0;
    return m_connected;
}

/// \brief Opens the port chosen last when it is not open yet; true when it is open.
bool SerialBoardSession::Connect()
{
    if (!m_connected)
        m_connected = rTtyConnect() != 0;
    return m_connected;
}

void SerialBoardSession::ClosePort()
{
    rTtyDisconnect();
    m_connected = false;
}

/// \brief Asks the board who it is; the version of an identified board in \a version.
SerialBoardSession::Identification SerialBoardSession::Identify(std::string& version)
{
    if (!m_connected)
        return Identification::NotConnected;
    std::string answer;
    if (!AskIdentification(answer) || !ReadIdentification(answer, version))
        return Identification::NotCommunicating;
    return Identification::Identified;
}

/// \brief Reads the settings block; true only for a whole block whose bytes sum to 0.
bool SerialBoardSession::ReadBlock(Bytes& block)
{
    std::array<char, ControllerSettingsBlock::Size> buffer{};
    bool received = false;
    for (int attempt = 0; attempt < Tries && !received; ++attempt) {
        if (!Attention())
            continue;
        buffer.fill(0);
        buffer[0] = 'x';
        received = SendAndGetBlock(buffer.data(), static_cast<int>(buffer.size()), Wait(AnswerMs), 1) != 0;
    }
    const bool valid = received && ControllerSettingsBlock::SumIsZero(std::span(
                                       reinterpret_cast<const uint8_t*>(buffer.data()), buffer.size()));
    if (valid)
        std::memcpy(block.data(), buffer.data(), block.size());
    explicit_bzero(buffer.data(), buffer.size());
    return valid;
}

/// \brief Writes \a image (built by ControllerSettingsBlock::Encode) and reads it back; true only
/// when every byte was echoed, the board answered, and the block read back holds the settings sent.
bool SerialBoardSession::WriteBlock(const Bytes& image, const WriteProgress& progress)
{
    if (!Attention() || SendStrAndWaitFor("y", LineFeed, Wait(CommandLineMs), 1) == 0)
        return false;
    std::this_thread::sleep_for(BeforeFirstByte);
    const bool echoed = SendBlockBytes(image, progress);
    // The board's answer is taken even after a lost echo, so that it is not read as the answer
    // to the next command.
    const bool answered = ReadWriteAnswer();
    return echoed && answered && VerifyWritten(image);
}

/// \brief Stops the board's program; true when the board acknowledged.
bool SerialBoardSession::Stop()
{
    return Attention() && SendStrAndWaitFor("s", LineFeed, Wait(CommandLineMs), 1) != 0;
}

/// \brief Resets the board; true when the board acknowledged.
bool SerialBoardSession::Reset()
{
    return Attention() && SendStrAndWaitFor("r", LineFeed, Wait(ResetMs), 1) != 0;
}

bool SerialBoardSession::Attention()
{
    FlushInBuffer();
    return SendStrAndWaitFor("+", '+', Wait(AttentionMs), 1) != 0;
}

bool SerialBoardSession::AskIdentification(std::string& answer)
{
    std::array<char, IdentificationSize> buffer{};
    for (int attempt = 0; attempt < Tries; ++attempt) {
        if (!Attention())
            continue;
        buffer.fill(0);
        buffer[0] = 'v';
        if (SendAndGetStrUptoChar(LineFeed, buffer.data(), static_cast<int>(buffer.size()), Wait(AnswerMs), 1) != 0) {
            answer = buffer.data();
            return true;
        }
    }
    return false;
}

// Bytes 0 and 1 go out as the marker whatever the image holds; a missing echo ends the write.
bool SerialBoardSession::SendBlockBytes(const Bytes& image, const WriteProgress& progress)
{
    const int lastByte = static_cast<int>(image.size()) - 1;
    for (int i = 0; i <= lastByte; ++i) {
        if (i % ProgressEvery == 0 && progress)
            progress(i, lastByte);
        const uint8_t byte = i < 2 ? ControllerSettingsBlock::Marker : image[static_cast<size_t>(i)];
        if (SendChar(byte) == 0 || WaitFor(byte, Wait(EchoMs)) == 0)
            return false;
    }
    return true;
}

// One line, or two when the first is the board's "+".
bool SerialBoardSession::ReadWriteAnswer()
{
    std::array<char, WriteAnswerSize> line{};
    if (GetStrUptoChar(LineFeed, line.data(), static_cast<int>(line.size()), Wait(WriteAnswerMs)) == 0)
        return false;
    if (line[0] != '+')
        return true;
    return GetStrUptoChar(LineFeed, line.data(), static_cast<int>(line.size()), Wait(WriteAnswerMs)) != 0;
}

bool SerialBoardSession::VerifyWritten(const Bytes& image)
{
    Bytes readBack{};
    const bool same = ReadBlock(readBack) && ControllerSettingsBlock::SameSettings(image, readBack);
    explicit_bzero(readBack.data(), readBack.size());
    return same;
}

} // namespace vireloom
