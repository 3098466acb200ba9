// The fault knobs: each one spoils the exchange the way a real network or module would.
#include "fixturenetwork.h"

#include <gtest/gtest.h>

#include <thread>

using namespace vireloom::sim;
using namespace std::string_literals;
using namespace std::chrono_literals;

namespace {

// Each expected silence costs this whole wait. It must stay below the 400 ms of the delay test,
// yet leave a normal loopback reply time to arrive.
constexpr auto kNoAnswer = 150ms;

// The test framework builds a new object for each test, so fault counts, parameters and the
// request log start afresh.
class FaultsTest : public ::testing::Test {
protected:
    // Appends the zero byte that ends a request and gives up after kNoAnswer. Sending and
    // receiving are separate steps, so an answer that comes later stays in the socket for the next
    // receive.
    std::optional<std::string> askBriefly(const std::string &text, int controller = 0)
    {
        m_fixture.client().send(text + '\0', m_fixture.address(controller));
        return m_fixture.client().receive(kNoAnswer);
    }
    void setFaults(const Faults &faults) { m_fixture.network().setFaults(0, faults); }

    FixtureNetwork m_fixture;
};

TEST_F(FaultsTest, SilentControllerAnswersNothingWhileTheOthersGoOn)
{
    Faults faults;
    faults.silent = true;
    setFaults(faults);
    EXPECT_EQ(askBriefly("<24 1>"), std::nullopt);
    // The s suffix keeps the zero byte as part of the expected string; a plain literal would end
    // before it.
    EXPECT_EQ(m_fixture.ask("<24 1>", 1), "<0>\0"s);
    EXPECT_EQ(askBriefly("<17>"), std::nullopt);
}

// The two lost requests would set parameter 0 to 1 and then 2. Reading 250 afterwards shows that
// neither was carried out, and that the third request gets through once the count of 2 is used up.
TEST_F(FaultsTest, DroppedRequestsAreNeitherCarriedOutNorAnswered)
{
    Faults faults;
    faults.drop = 2;
    setFaults(faults);
    EXPECT_EQ(askBriefly("<46 0 1 0>"), std::nullopt);
    EXPECT_EQ(askBriefly("<46 0 2 0>"), std::nullopt);
    EXPECT_EQ(m_fixture.ask("<45 0>"), "<250>\0"s);
    const auto log = m_fixture.network().requestLog().entries();
    // Dropped requests are logged as well, marked unanswered, so a test can still count what was
    // sent.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_FALSE(log[0].answered);
    EXPECT_FALSE(log[1].answered);
    EXPECT_TRUE(log[2].answered);
}

// Copies are counted by their text: tries 1 and 2 stay silent and try 3 is answered, after which
// the count returns to zero.
TEST_F(FaultsTest, OnlyTheKthCopyOfARequestIsAnswered)
{
    Faults faults;
    faults.answerOnlyTry = 3;
    setFaults(faults);
    EXPECT_EQ(askBriefly("<24 1>"), std::nullopt);
    EXPECT_EQ(askBriefly("<24 1>"), std::nullopt);
    EXPECT_EQ(m_fixture.ask("<24 1>"), "<0>\0"s);
    // The next exchange of the same text starts over.
    EXPECT_EQ(askBriefly("<24 1>"), std::nullopt);
}

// The endless drop touches command 97 alone, so 96 to the same module is still answered.
TEST_F(FaultsTest, KnobsCanBeLimitedToOneCommand)
{
    Faults faults;
    faults.command = 97;
    faults.drop = Faults::kAlways;
    setFaults(faults);
    EXPECT_EQ(askBriefly("<97 1>"), std::nullopt);
    EXPECT_EQ(m_fixture.ask("<96 1>").value().substr(0, 4), "<1 1");
}

TEST_F(FaultsTest, ASilentLogPageNeverAnswersWhileTheOtherPagesDo)
{
    Faults faults;
    faults.silentPage = 3;
    setFaults(faults);
    // Three asks show that this silence does not run out, unlike a counted drop.
    for (int ask = 0; ask < 3; ++ask)
        EXPECT_EQ(askBriefly("<5 3>"), std::nullopt);
    // A log page is 1024 raw bytes without a closing zero byte, so the size is exact.
    EXPECT_EQ(m_fixture.ask("<5 4>").value().size(), 1024u);
    EXPECT_EQ(m_fixture.ask("<24 1>"), "<0>\0"s);
}

// The 400 ms delay outlasts the 150 ms wait, so the first receive finds nothing. The second sends
// no new request and collects the answer already on its way.
TEST_F(FaultsTest, DelayedAnswerComesLate)
{
    Faults faults;
    faults.delay = 400ms;
    setFaults(faults);
    EXPECT_EQ(askBriefly("<24 1>"), std::nullopt);
    EXPECT_EQ(m_fixture.client().receive(), "<0>\0"s);
}

TEST_F(FaultsTest, NotReadyModuleAnswersNotReadyAndChangesNothing)
{
    Faults faults;
    // The count covers writes and reads alike: the refused 84 uses one and the first 83 the other.
    // The third request then shows values that the 84 did not touch.
    faults.notReady = 2;
    m_fixture.network().setModuleFaults(0, 2, faults);
    EXPECT_EQ(m_fixture.ask("<84 2 0 1 0 1 0 1 0 1 0 1 >"), "< ! >\0"s);
    EXPECT_EQ(m_fixture.ask("<83 2>"), "< ! >\0"s);
    EXPECT_EQ(m_fixture.ask("<83 2>"), "<0 0 0 0 0 205 206 207 208 0 0 0 0 0 0 0>\0"s);
    // The other module is not affected.
    EXPECT_EQ(m_fixture.ask("<72 1>").value().substr(0, 4), "<1 1");
}

TEST_F(FaultsTest, ModuleIsBusyForAWhileAfterAFreshReadingOrAReset)
{
    Faults faults;
    faults.busyAfterRefresh = 300ms;
    m_fixture.network().setModuleFaults(0, 1, faults);
    // Taken before the module becomes busy, to compare with what it answers once ready again.
    const std::string values = m_fixture.ask("<83 1>").value();
    // Request 80 names no module and 64 names module 1; either one starts the busy time.
    for (const char *start : {"<80>", "<64 1>"}) {
        EXPECT_EQ(m_fixture.ask(start), "<OK>\0"s) << start;
        EXPECT_EQ(m_fixture.ask("<83 1>"), "< ! >\0"s) << start;
        EXPECT_EQ(m_fixture.ask("<83 2>").value().substr(0, 5), "<0 0 ") << "the other module is ready";
        // The poll's reads are answered meanwhile: a "!" there would be read as a name or a value.
        for (const char *pollRead : {"<96 1>", "<97 1>", "<79 1>"})
            EXPECT_NE(m_fixture.ask(pollRead), "< ! >\0"s) << start << " " << pollRead;
        std::optional<std::string> answer;
        const auto deadline = std::chrono::steady_clock::now() + 3s;
        // Asks again every 20 ms until the module is ready. The deadline keeps a module that stays
        // busy from hanging the test; the comparison below then fails. Leaving the loop ready also
        // lets the second start begin from a ready module.
        while ((answer = m_fixture.ask("<83 1>")) == "< ! >\0"s && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(20ms);
        EXPECT_EQ(answer, values) << start;
    }
}

TEST_F(FaultsTest, PeekNotReadyAnswersEmptyGroup)
{
    // Uses a network of its own because the peek text needs a program.
    FixtureNetwork fixture({}, FixtureNetwork::kDeclaringProgram);
    Faults faults;
    faults.notReady = 1;
    fixture.network().setFaults(0, faults);
    EXPECT_EQ(fixture.ask("<47 0>"), "<>\0"s);
    EXPECT_EQ(fixture.ask("<47 0>").value().substr(0, 17), "<Program running:");
    // This setting belongs to the controller's state and not to the faults: after a change, two
    // peeks give the empty group and the third shows the new value.
    fixture.network().withController(0, [](ControllerState &state) { state.peekNotReadyAfterChange = 2; });
    fixture.ask("<46 0 1 0>");
    EXPECT_EQ(fixture.ask("<47 0>"), "<>\0"s);
    EXPECT_EQ(fixture.ask("<47 0>"), "<>\0"s);
    EXPECT_NE(fixture.ask("<47 0>").value().find(" setpoint = 1\r\n"), std::string::npos);
}

// Requests that name module 1 go unanswered, while module 2 and the controller itself reply.
TEST_F(FaultsTest, AbsentModuleIsSilentForItsOwnRequestsOnly)
{
    Faults faults;
    faults.silent = true;
    m_fixture.network().setModuleFaults(0, 1, faults);
    for (const char *request : {"<96 1>", "<97 1>", "<79 1>", "<72 1>"})
        EXPECT_EQ(askBriefly(request), std::nullopt) << request;
    EXPECT_EQ(m_fixture.ask("<79 2>"), "<><><><><><><><><>\0"s);
    EXPECT_EQ(m_fixture.ask("<24 1>"), "<0>\0"s);
}

TEST_F(FaultsTest, SpoiledRepliesTakeTheirFaultyShape)
{
    struct Case {
        const char *what;
        Faults faults;
        std::string request;
        std::string reply;
    };
    // shortKeep counts in the unit of the reply: five numbers, two groups or ten bytes. The copies
    // below inherit shortReply = 1 and change only what is kept.
    Faults shortNumbers;
    shortNumbers.shortReply = 1;
    shortNumbers.shortKeep = 5;
    Faults shortGroups = shortNumbers;
    shortGroups.shortKeep = 2;
    Faults shortPage = shortNumbers;
    shortPage.shortKeep = 10;
    Faults malformed;
    malformed.malformed = 1;
    // The position counts from 0, so 2 spoils the third number.
    malformed.malformedAt = 2;
    Faults malformedFirst = malformed;
    malformedFirst.malformedAt = 0;
    Faults replaced;
    replaced.replace = 1;
    replaced.replacement = "<NO>";
    const std::vector<Case> table = {
        {"short numbers", shortNumbers, "<97 1>", "<0 0 0 203 204>\0"s},
        {"short groups", shortGroups, "<79 1>", "<Alarm><Fan1>\0"s},
        {"short page", shortPage, "<5 1>", std::string(10, '\xFF')},
        {"malformed token", malformedFirst, "<24 1>", "<Z?>\0"s},
        {"malformed number", malformed, "<97 1>", "<0 0 Z? 203 204 205 206 207 208 209 0 0 0 0 0 0>\0"s},
        {"replaced", replaced, "<46 0 1 0>", "<NO>\0"s},
    };
    // One network serves the whole table. The second ask finds the count used up, so its whole
    // reply must differ from the spoiled one.
    for (const Case &c : table) {
        setFaults(c.faults);
        EXPECT_EQ(m_fixture.ask(c.request), c.reply) << c.what;
        EXPECT_NE(m_fixture.ask(c.request), c.reply) << c.what << ": a count of 1 spoils one reply only";
    }
}

TEST_F(FaultsTest, BadDatagramsComeAsAskedFor)
{
    Faults faults;
    faults.zeroLengthFirst = 1;
    setFaults(faults);
    EXPECT_EQ(m_fixture.ask("<24 1>"), ""s);
    // The real reply follows the empty datagram and has to be collected here, or the next ask
    // would take it for its own answer.
    EXPECT_EQ(m_fixture.client().receive(), "<0>\0"s);

    // Clearing the struct first keeps the previous knob from acting on this step.
    faults = {};
    faults.oversize = 1;
    setFaults(faults);
    const auto oversize = m_fixture.ask("<24 1>");
    ASSERT_TRUE(oversize);
    EXPECT_GT(oversize->size(), 2048u);
    EXPECT_TRUE(oversize->starts_with("<0>"));

    faults = {};
    faults.otherPort = 1;
    setFaults(faults);
    EXPECT_EQ(m_fixture.ask("<24 1>"), "<0>\0"s);
    EXPECT_NE(m_fixture.client().lastSenderPort(), m_fixture.network().controllerPort(0));
    EXPECT_EQ(m_fixture.ask("<24 1>"), "<0>\0"s);
    // Only one reply comes from the other port; the next has the controller's own port again.
    EXPECT_EQ(m_fixture.client().lastSenderPort(), m_fixture.network().controllerPort(0));
}

} // namespace
