// The simulated board's serial port: what it answers byte for byte, when it stores a written
// block, and how vireloom-sim announces its pseudo-terminal.
#include "serialboardprotocol.h"
#include "simprocess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <numeric>
#include <optional>

using namespace vireloom::sim;
using namespace std::chrono_literals;

namespace {

// Sets the last of the 513 bytes so that all of them add up to 0 modulo 256. If the first 512 sum
// to 1000, whose low byte is 232, the check byte becomes 24, and 232 + 24 = 256. The block is
// taken by value, so the caller's copy stays as it was.
SettingsBlock::Bytes sealed(SettingsBlock::Bytes bytes)
{
    bytes[512] = 0;
    const int sum = std::accumulate(bytes.begin(), bytes.end() - 1, 0);
    bytes[512] = static_cast<uint8_t>(-sum);
    return bytes;
}

// Runs the protocol without a terminal. Its three callbacks supply the version, supply the block
// to be read and catch a written block in m_stored; m_block itself is not changed by a write. The
// callbacks use the other members, which is why m_protocol is declared after m_block and m_stored.
class BoardProtocol : public ::testing::Test {
protected:
    BoardProtocol()
        : m_protocol({[] { return std::string("2.10"); }, [this] { return m_block.bytes(); },
                      [this](const SettingsBlock::Bytes &bytes) { m_stored = bytes; }})
    {
        m_block.setName("GH1");
    }

    std::string send(std::string_view bytes) { return m_protocol.receive(bytes, m_now); }
    std::string send(const SettingsBlock::Bytes &bytes)
    {
        return send(std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size()));
    }

    SettingsBlock m_block;
    std::optional<SettingsBlock::Bytes> m_stored;
    SerialBoardProtocol m_protocol;
    // Taken once and never moved, so no time passes between sends and a timeout comes only from
    // the moment handed to expire().
    SerialBoardProtocol::Clock::time_point m_now = SerialBoardProtocol::Clock::now();
};

TEST_F(BoardProtocol, CommandsCountOnlyAfterTheAttentionAndAreNeverEchoed)
{
    EXPECT_EQ(send("v"), "");
    EXPECT_EQ(send("+v"), "+VBOARD 2.10\r\n");
    EXPECT_EQ(send("v"), ""); // one command per attention
    // An unknown letter gets no answer beyond the echoed '+', but it uses up the attention, so the
    // "x" that follows is ignored.
    EXPECT_EQ(send("+q"), "+");
    EXPECT_EQ(send("x"), "");
    // A second '+' is echoed and keeps the attention, so the command after it still counts.
    EXPECT_EQ(send("++s"), "++\r\n");
    EXPECT_EQ(send("+r"), "+\r\n");
    const std::string block = send("+x");
    // The echoed '+' and the 513 bytes of the block.
    ASSERT_EQ(block.size(), 514u);
    EXPECT_EQ(block.substr(1), std::string(m_block.bytes().begin(), m_block.bytes().end()));
    // Only commands that were carried out leave an event; the unknown "q" and the letters without
    // attention do not.
    EXPECT_EQ(m_protocol.takeEvents(), "v\ns\nr\nx\n");
}

TEST_F(BoardProtocol, StoresAWrittenBlockOnlyWithTheMarkerAndAZeroSum)
{
    SettingsBlock::Bytes good = m_block.bytes();
    good[0] = good[1] = SerialBoardProtocol::Marker;
    good[64] = 'N';
    good = sealed(good);
    SettingsBlock::Bytes noMarker = good;
    noMarker[1] = 0;
    // Sealed again after the change, so the missing marker is the only thing wrong with this
    // block.
    noMarker = sealed(noMarker);
    SettingsBlock::Bytes badSum = good;
    // Changed after sealing, so here the sum is off by one while the marker is intact.
    badSum[300] ^= 1;
    struct Row {
        const char *what;
        SettingsBlock::Bytes bytes;
        const char *answer;
        bool stored;
    };
    for (const Row &row : {Row{"a good block", good, "OK\r\n", true}, Row{"no marker", noMarker, "ER\r\n", false},
                           Row{"a bad sum", badSum, "ER\r\n", false}}) {
        SCOPED_TRACE(row.what);
        m_stored.reset();
        EXPECT_EQ(send("+y"), "+\r\n");
        const std::string echoed = send(row.bytes);
        // Unlike command letters, the bytes of a block are echoed, and the verdict follows the
        // last of them.
        EXPECT_EQ(echoed, std::string(row.bytes.begin(), row.bytes.end()) + row.answer);
        EXPECT_EQ(m_stored.has_value(), row.stored);
    }
    EXPECT_EQ(m_stored, std::nullopt);
}

TEST_F(BoardProtocol, AStalledWriteIsGivenUpAndTheBoardListensAgain)
{
    m_protocol.setByteTimeout(100ms);
    EXPECT_EQ(send("+y"), "+\r\n");
    EXPECT_EQ(send("abc"), "abc");
    EXPECT_EQ(m_protocol.expire(m_now + 50ms), "");
    // The limit of 100 ms runs from the last byte, so 50 ms is too early and 150 ms is past it.
    // The moments are passed in, so the test does not sleep.
    EXPECT_EQ(m_protocol.expire(m_now + 150ms), "ER\r\n");
    EXPECT_EQ(send("+v"), "+VBOARD 2.10\r\n");
    EXPECT_EQ(m_stored, std::nullopt);
}

TEST_F(BoardProtocol, FaultKnobs)
{
    SerialFaults faults;
    faults.dropEchoAt = 1;
    faults.wrongIdentification = true;
    m_protocol.setFaults(faults);
    EXPECT_EQ(send("+v"), "+XBOARD 2.10\r\n");
    send("+y");
    // Positions count from 0, so dropEchoAt = 1 swallows the echo of "b".
    EXPECT_EQ(send("abc"), "ac");
    faults = {};
    faults.silent = true;
    m_protocol.setFaults(faults);
    EXPECT_EQ(send("+v+x"), "");
}

std::string answerOf(int fd, const std::string &request, size_t expected)
{
    EXPECT_EQ(::write(fd, request.data(), request.size()), static_cast<ssize_t>(request.size()));
    std::string answer;
    char buffer[600];
    pollfd entry{fd, POLLIN, 0};
    // A terminal may deliver an answer in pieces, so reading goes on until enough bytes are there.
    // Two seconds without data end the loop and return what has come, which the caller's
    // comparison then judges.
    while (answer.size() < expected && ::poll(&entry, 1, 2000) > 0) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count <= 0)
            break;
        answer.append(buffer, static_cast<size_t>(count));
    }
    return answer;
}

TEST(SerialBoardProgram, AnnouncesItsTerminalAndAnswersOnIt)
{
    const std::string link = std::string(std::getenv("VIRELOOM_TEST_LOG_DIR")) + "/board0";
    SimProcess sim({VIRELOOM_SIM_PATH, "--controllers", "2", "--port", "0", "--serial-board", "1=" + link,
                    "--serial-fault", "1.wrong-id"});
    sim.readLine();
    sim.readLine();
    EXPECT_EQ(sim.readLine(), "serial 1 " + link);
    EXPECT_EQ(sim.readLine(), "ready");

    const int fd = ::open(link.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // Raw mode is needed for a byte-exact exchange: otherwise the terminal could echo, translate
    // line ends or hold input back until a newline.
    termios raw{};
    ::tcgetattr(fd, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(fd, TCSANOW, &raw);
    // The answer has 14 bytes. Asking for 15 makes the loop wait until the line falls quiet, so a
    // surplus byte would show up.
    EXPECT_EQ(answerOf(fd, "+v", 15), "+XBOARD 2.10\r\n");
    // The name starts at byte 64 of the block, and the echoed '+' moves it to 65.
    EXPECT_EQ(answerOf(fd, "+x", 514).substr(65, 3), "GH2");
    ::close(fd);
    EXPECT_EQ(sim.readLine(), "serial 1 v");
    EXPECT_EQ(sim.terminate(), 0);
    EXPECT_NE(::access(link.c_str(), F_OK), 0); // the link goes with the board
}

TEST(SerialBoardProgram, RefusesBadBoardFlags)
{
    // An argument that is not a number, a controller beyond the two that exist, an unknown fault
    // and a negative position each have to end with status 2.
    for (const std::vector<std::string> &flags :
         {std::vector<std::string>{"--serial-board", "x"}, {"--serial-board", "5"}, {"--serial-fault", "0.loud"},
          {"--serial-fault", "0.drop-echo=-1"}}) {
        std::vector<std::string> arguments{VIRELOOM_SIM_PATH, "--controllers", "2", "--port", "0"};
        arguments.insert(arguments.end(), flags.begin(), flags.end());
        SimProcess sim(arguments);
        EXPECT_EQ(sim.wait(), 2) << flags[1];
    }
}

} // namespace
