// The serial transport and the board session against simulated boards on pseudo-terminals:
// which ports are offered, the identification, reading and writing the settings block (every
// byte echoed, verified by reading it back), and every way a board fails.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QTemporaryDir>

#include <vector>

#include "VireloomTty.h"
#include "core/serial/controllersettingsblock.h"
#include "core/serial/serialboardsession.h"
#include "core/serial/serialports.h"
#include "simulatedboards.h"

using namespace vireloom;
using Block = ControllerSettingsBlock;
using test::BoardBench;
using test::SimulatedBoards;

namespace {

// Two simulated controllers, each behind its own board: port 1 leads to controller 0 and port 3 to
// controller 1. The gap at port 2 shows that ports are listed by their mapped number. The tests
// talk through m_session and check the result in the simulator behind it.
class SerialSession : public ::testing::Test {
protected:
    SerialSession() : m_boards(BoardBench(2), {{1, 0}, {3, 1}}) {}
    // The body runs before the members are destroyed, so the port is closed while its board still
    // exists.
    ~SerialSession() override { m_session.ClosePort(); }

    // Opens the port itself, also when the session already has one open. It uses EXPECT because
    // the ASSERT macros cannot be used in a function that returns a value.
    Block::Bytes ReadFromPort(int port)
    {
        Block::Bytes block{};
        EXPECT_TRUE(m_session.OpenPort(port));
        EXPECT_TRUE(m_session.ReadBlock(block));
        return block;
    }

    SimulatedBoards m_boards;
    SerialBoardSession m_session;
};

TEST_F(SerialSession, OffersExactlyTheMappedPortsThatOpenAsTerminals)
{
    QTemporaryDir folder;
    const std::string plainFile = folder.filePath(QStringLiteral("not-a-terminal")).toStdString();
    // Creates an ordinary file: it opens, but it is not a terminal and so must not be offered.
    close(open(plainFile.c_str(), O_CREAT | O_WRONLY, 0600));
    m_boards.MapExtra(5, plainFile);
    m_boards.MapExtra(7, folder.filePath(QStringLiteral("missing")).toStdString());

    std::vector<std::string> names;
    // Four ports are mapped, but only the two with boards count.
    EXPECT_EQ(SerialPorts::ListSerialPorts(names), 2);
    EXPECT_EQ(names, (std::vector<std::string>{"COMM 1", "COMM 3"}));

    // A port another program holds is not offered and does not connect.
    const int other = open(m_boards.board(3).path().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    // A flock lock belongs to the opened file, not to the process, so this second opening blocks
    // the session just as another program would.
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(SerialPorts::ListSerialPorts(names), 1);
    EXPECT_FALSE(m_session.OpenPort(3));
    // Closing the descriptor releases the lock, so the port can be opened again.
    close(other);
    EXPECT_TRUE(m_session.OpenPort(3));
}

TEST_F(SerialSession, IdentifiesReadsWritesAndVerifiesTheBlock)
{
    ASSERT_TRUE(m_session.OpenPort(1));
    std::string version;
    ASSERT_EQ(m_session.Identify(version), SerialBoardSession::Identification::Identified);
    EXPECT_EQ(version, "2.10");

    Block::Bytes image = ReadFromPort(1);
    EXPECT_EQ(image, m_boards.Block(0));
    Block::Settings settings = Block::Decode(image);
    EXPECT_EQ(settings.name, "Bench1");
    EXPECT_EQ(settings.passwords[Block::WriteValues], "water");

    settings.name = "North-2";
    settings.passwords = {"r1", "w2", "l3"};
    settings.addresses[Block::IpAddress] = 0x7F000063;
    settings.options = Block::OptionLocalOnly;
    Block::Encode(settings, image);
    std::vector<int> progress;
    ASSERT_TRUE(m_session.WriteBlock(image, [&](int byte, int last) {
        EXPECT_EQ(last, 512);
        progress.push_back(byte);
    }));
    // Progress is reported at 0 and then after every 16 bytes up to 512, which makes 512 / 16 + 1
    // = 33 calls.
    ASSERT_EQ(progress.size(), 33u);
    EXPECT_EQ(progress.front(), 0);
    EXPECT_EQ(progress[1], 16);
    EXPECT_EQ(progress.back(), 512);

    // The controller behind the board now holds the block: its name, and page 0 over UDP.
    EXPECT_EQ(m_boards.Block(0), image);
    // The name and the page are copied out of the controller, so they can be compared after the
    // callback has ended.
    const auto [name, page] = m_boards.network().withController(
        0, [](sim::ControllerState& s) { return std::make_pair(s.name, s.memory.page(0)); });
    EXPECT_EQ(name, "North-2");
    EXPECT_EQ(Block::PasswordText(std::span(reinterpret_cast<const uint8_t*>(page.data()), page.size()),
                                  Block::LogProgram),
              "l3");
    // The other board is untouched.
    EXPECT_EQ(Block::Decode(ReadFromPort(3)).name, "Bench2");
}

TEST_F(SerialSession, EveryBoardFaultIsAFailure)
{
    // One fault and whether identification, reading and writing should succeed under it. The three
    // are separate: a wrong identification word does not stop the block from being read or
    // written, and a dropped echo spoils only the write.
    struct Row {
        const char* what;
        sim::SerialFaults faults;
        bool identifies;
        bool reads;
        bool writes;
    };
    sim::SerialFaults silent, wrongId, badCheck, droppedEcho, plusLine, rejecting;
    silent.silent = true;
    wrongId.wrongIdentification = true;
    badCheck.corruptCheckByte = true;
    droppedEcho.dropEchoAt = 100;
    plusLine.plusLine = true;
    rejecting.rejectWrites = true;
    const Row rows[] = {
        {"a board that stops answering", silent, false, false, false},
        {"a wrong identification word", wrongId, false, true, true},
        {"a corrupted check byte", badCheck, true, false, false},
        {"an echo dropped at byte 100", droppedEcho, true, true, false},
        {"a board answering \"+\" first", plusLine, true, true, true},
        {"a board that does not store the block", rejecting, true, true, false},
    };
    const Block::Bytes original = m_boards.Block(0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Some rows really store the changed block, so each row first puts the original back;
        // otherwise the check of what was stored could pass on an earlier row's result.
        m_boards.network().withController(0, [&](sim::ControllerState& s) { s.settings.replace(original); });
        m_boards.board(1).setFaults(row.faults);
        ASSERT_TRUE(m_session.OpenPort(1));
        std::string version;
        EXPECT_EQ(m_session.Identify(version) == SerialBoardSession::Identification::Identified, row.identifies);
        Block::Bytes block{};
        EXPECT_EQ(m_session.ReadBlock(block), row.reads);

        Block::Bytes image = original;
        Block::Settings settings = Block::Decode(image);
        settings.name = "Changed";
        Block::Encode(settings, image);
        // The faults are set once more, so the write starts with the same set as the
        // identification and the read did.
        m_boards.board(1).setFaults(row.faults);
        // The empty callback means that no progress is reported.
        EXPECT_EQ(m_session.WriteBlock(image, {}), row.writes);
        const bool stored = Block::SameSettings(image, m_boards.Block(0));
        EXPECT_EQ(stored, row.writes || row.faults.corruptCheckByte); // stored, but not verifiable
    }
}

TEST_F(SerialSession, StopAndResetNeedTheBoardsAcknowledgement)
{
    ASSERT_TRUE(m_session.OpenPort(3));
    EXPECT_TRUE(m_session.Stop());
    EXPECT_TRUE(m_session.Reset());
    // The board logs each command it received, so this also proves the order: stop first, then
    // reset.
    EXPECT_EQ(m_boards.board(3).takeEvents(), "s\nr\n");

    sim::SerialFaults silent;
    silent.silent = true;
    m_boards.board(3).setFaults(silent);
    EXPECT_FALSE(m_session.Stop());
    EXPECT_FALSE(m_session.Reset());
}

TEST_F(SerialSession, ABoardThatGoesAwayEndsEveryWaitAtOnce)
{
    ASSERT_TRUE(m_session.OpenPort(1));
    // The board goes away after the port was opened, so the session still holds a terminal with
    // nothing at its other end.
    m_boards.board(1).stop();
    Block::Bytes block{};
    EXPECT_FALSE(m_session.ReadBlock(block));
    std::string version;
    EXPECT_EQ(m_session.Identify(version), SerialBoardSession::Identification::NotCommunicating);
}

// Calls the transport functions directly, without the fixture, so no boards are running. Results
// are 1 for accepted and 0 for refused.
TEST(SerialTransport, BadArgumentsAreRefused)
{
    EXPECT_EQ(rTtySetPort(0), 0);
    EXPECT_EQ(rTtySetPort(256), 0);
    EXPECT_EQ(rTtySetBaudRate(7), 0);
    EXPECT_EQ(rTtySetBaudRate(2), 1);
    // With an empty map, port 1 is still a valid number to set, but connecting to it fails.
    setenv("VIRELOOM_SERIAL_PORTS", "", 1);
    EXPECT_EQ(rTtySetPort(1), 1);
    EXPECT_EQ(rTtyConnect(), 0); // no port is mapped
    char buffer[4] = "v";
    // Nothing is connected from here on, so each exchange has to return 0. Two of them also carry
    // unusable arguments: a null buffer and a length of zero.
    EXPECT_EQ(SendAndGetStrUptoChar('\n', buffer, 4, 10, 1), 0);
    EXPECT_EQ(SendAndGetBlock(nullptr, 513, 10, 1), 0);
    EXPECT_EQ(GetStrUptoChar('\n', buffer, 0, 10), 0);
    EXPECT_EQ(SendChar('+'), 0);
}

} // namespace
