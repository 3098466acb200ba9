// The checks the clock panel, the execution switch and the interval box put on each reply, and
// which requests each step sends, over well-formed and hostile replies.
#include "core/controller/clockpanelrequests.h"
#include "core/logging/logintervalrequests.h"
#include "scriptedtransport.h"

#include <gtest/gtest.h>

using namespace vireloom;
using test::ScriptedTransport;
using Window = DialogTransport::Window;
using Script = std::deque<std::optional<std::string>>;

namespace {

constexpr auto kFailed = std::nullopt;

// Replies are consumed in order, one per request, and sent lists the exact request texts expected
// in return. A failed read must leave that list at one entry, which is how the cases prove that
// nothing is written on top of an unknown state.
struct SwitchCase {
    const char* name;
    bool run;
    Script replies;
    DialogFailure failure;
    std::vector<std::string> sent;
};

struct FlagsCase {
    const char* name;
    std::optional<std::string> reply;
    DialogFailure failure;
    // The value expected after the call. The test starts its variable at -1, so -1 here means a
    // failed read left the output untouched.
    int flags;
};

struct IntervalCase {
    const char* name;
    int index;
    Script replies;
    DialogFailure failure;
    std::vector<std::string> sent;
};

// Drops the window of each request so that a case table can list plain texts. A test that cares
// about windows has to look at transport.sent itself.
std::vector<std::string> requestsOf(const ScriptedTransport& transport)
{
    std::vector<std::string> requests;
    for (const auto& sent : transport.sent)
        requests.push_back(sent.request);
    return requests;
}

} // namespace

TEST(ClockPanelRequests, ClockReadAndWriteKeepTheirWindowsAndChecks)
{
    // The first three replies feed the ReadClock calls and the last four the WriteClock calls, so
    // inserting a call shifts every reply after it.
    ScriptedTransport transport({"<2024 3 5 3 14 7 9>", "<2024 3 5 3 14 7>", kFailed, "<OK>", "<ok>", "<OK> ",
                                 kFailed});
    ClockPanelRequests requests(transport);
    QDateTime clock;
    EXPECT_EQ(requests.ReadClock(clock), DialogFailure::None);
    // The fourth number of the reply, 3, has no place in the result: date and time come from the
    // other six.
    EXPECT_EQ(clock, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    const QDateTime kept = clock;
    // Six numbers are one too few and count as a bad reply, while no reply at all is an exchange
    // failure. Neither may change the clock already read, hence the copy in kept.
    EXPECT_EQ(requests.ReadClock(clock), DialogFailure::ReadClockReply);
    EXPECT_EQ(requests.ReadClock(clock), DialogFailure::ReadClockExchange);
    EXPECT_EQ(clock, kept);

    const QDate date(2024, 3, 5);
    const QTime time(14, 7, 9);
    // Acceptance is an exact match: "<OK>" passes, but the lower-case "<ok>" and "<OK> " with a
    // trailing blank are both refused.
    EXPECT_EQ(requests.WriteClock(date, time), DialogFailure::None);
    EXPECT_EQ(requests.WriteClock(date, time), DialogFailure::WriteClockReply);
    EXPECT_EQ(requests.WriteClock(date, time), DialogFailure::WriteClockReply);
    EXPECT_EQ(requests.WriteClock(date, time), DialogFailure::WriteClockExchange);

    ASSERT_EQ(transport.sent.size(), 7u);
    EXPECT_EQ(transport.sent[0], (ScriptedTransport::Sent{"<8>", Window::Hidden}));
    // Index 3 is the first write, after three reads. The year 2024 goes out as 24, although the
    // read reply carries all four digits, and a blank stands before the closing bracket.
    EXPECT_EQ(transport.sent[3], (ScriptedTransport::Sent{"<9 24 3 5 3 14 7 9 >", Window::Progress}));
}

TEST(ClockPanelRequests, ProgramStateNeedsTwoNumbersAndKeepsTheFlagsByte)
{
    // Numbers are hexadecimal and only the low byte of the first is kept: 181 is 0x181, which
    // gives 0x81, and an overlong number still ends as 0xFF. The second number must parse but its
    // value is not used, so "<1 zz>" counts as one number and fails.
    const FlagsCase cases[] = {
        {"running", "<1 0>", DialogFailure::None, 1},
        {"stopped with pages", "<80 2 1FE 3C>", DialogFailure::None, 0x80},
        {"wider than a byte", "<181 0>", DialogFailure::None, 0x81},
        {"saturated hexadecimal", "<FFFFFFFFFFFFFFFFFFFFFF 0>", DialogFailure::None, 0xFF},
        {"one number", "<1>", DialogFailure::ReadProgramReply, -1},
        {"no number", "<OK>", DialogFailure::ReadProgramReply, -1},
        {"garbage second", "<1 zz>", DialogFailure::ReadProgramReply, -1},
        {"no answer", kFailed, DialogFailure::ReadProgramExchange, -1},
    };
    for (const auto& c : cases) {
        ScriptedTransport transport({c.reply});
        int flags = -1;
        EXPECT_EQ(ClockPanelRequests(transport).ReadProgramFlags(flags), c.failure) << c.name;
        EXPECT_EQ(flags, c.flags) << c.name;
        // One request per case, including the failing ones, so a bad or absent reply is not
        // retried.
        EXPECT_EQ(transport.sent, (std::vector<ScriptedTransport::Sent>{{"<32>", Window::Hidden}})) << c.name;
    }
}

TEST(ClockPanelRequests, TheSwitchWritesOnlyWhenBitZeroDiffers)
{
    // The write changes bit 0 alone and sends the byte in decimal, although it was read as
    // hexadecimal: 0x80 with the bit set is 0x81, sent as 129, and 0x83 with it cleared is 0x82,
    // sent as 130. FFFE is first cut to 0xFE, then becomes 255. One number is enough here, unlike
    // in ReadProgramFlags.
    const SwitchCase cases[] = {
        {"run a stopped program", true, {"<80 0>", "<OK>"}, DialogFailure::None, {"<32>", "<33 129>"}},
        {"stop a running one", false, {"<83>", "<OK>"}, DialogFailure::None, {"<32>", "<33 130>"}},
        {"already running", true, {"<1 0>"}, DialogFailure::None, {"<32>"}},
        {"already stopped", false, {"<0>"}, DialogFailure::None, {"<32>"}},
        {"wider flags kept to a byte", true, {"<FFFE>", "<OK>"}, DialogFailure::None, {"<32>", "<33 255>"}},
        {"read unanswered", true, {kFailed}, DialogFailure::SwitchReadExchange, {"<32>"}},
        {"read without a number", true, {"<>"}, DialogFailure::SwitchReadReply, {"<32>"}},
        {"write unanswered", true, {"<0>", kFailed}, DialogFailure::SwitchWriteExchange, {"<32>", "<33 1>"}},
        {"write refused", true, {"<0>", "<ERR>"}, DialogFailure::SwitchWriteReply, {"<32>", "<33 1>"}},
        {"write answered with a blank", true, {"<0>", "<OK> "}, DialogFailure::SwitchWriteReply, {"<32>", "<33 1>"}},
    };
    for (const auto& c : cases) {
        ScriptedTransport transport(c.replies);
        bool written = false;
        EXPECT_EQ(ClockPanelRequests(transport).SwitchProgram(c.run, written), c.failure) << c.name;
        EXPECT_EQ(requestsOf(transport), c.sent) << c.name;
        // The flag reports that a write was sent, not that it was accepted: it is also true when
        // the write is refused or unanswered.
        EXPECT_EQ(written, c.sent.size() == 2) << c.name;
        // Both steps of the switch show progress, whereas ReadProgramFlags sends the same "<32>"
        // hidden.
        for (const auto& sent : transport.sent)
            EXPECT_EQ(sent.window, Window::Progress) << c.name;
    }
}

TEST(LogIntervalRequests, ReadNeedsTwoNumbers)
{
    ScriptedTransport transport({"<83 4 400 10000 400>", "<83>", kFailed, "<1 12C>"});
    LogIntervalRequests requests(transport);
    LogOptions options;
    EXPECT_EQ(requests.ReadLogState(options), DialogFailure::None);
    // The index is in the low three bits of the first number: 0x83 & 7 is 3.
    EXPECT_EQ(options.intervalIndex(), 3);
    EXPECT_EQ(options.numbersRead, 5);
    // A lone number is refused here, although ChangeInterval accepts one.
    EXPECT_EQ(requests.ReadLogState(options), DialogFailure::ReadLogReply);
    EXPECT_EQ(requests.ReadLogState(options), DialogFailure::ReadLogExchange);
    EXPECT_EQ(options.numbersRead, 5); // a failed read leaves what the last one gave
    EXPECT_EQ(requests.ReadLogState(options), DialogFailure::None);
    // The second number is the variable count, also in hexadecimal: 12C is 300.
    EXPECT_EQ(options.variableCount, 300);
    EXPECT_EQ(transport.sent.front(), (ScriptedTransport::Sent{"<34>", Window::Hidden}));
}

TEST(LogIntervalRequests, TheIntervalIsWrittenOnlyWhenItDiffers)
{
    // The low three bits are replaced and the rest of the byte is kept: 0x83 to index 5 gives
    // 0x85, sent as 133. 7FFFFFF8 is cut to 0xF8, and index 1 makes it 0xF9, or 249. Index 3
    // already matches 0x83, so that case ends after the read.
    const IntervalCase cases[] = {
        {"0x83 to index 5", 5, {"<83 4 400 10000 400>", "<OK>"}, DialogFailure::None, {"<34>", "<35 133>"}},
        {"0x83 to index 6", 6, {"<83 4 400 10000 400>", "<OK>"}, DialogFailure::None, {"<34>", "<35 134>"}},
        {"to Stop", 0, {"<1>", "<OK>"}, DialogFailure::None, {"<34>", "<35 0>"}},
        {"the same interval", 3, {"<83 4 400 10000 400>"}, DialogFailure::None, {"<34>"}},
        {"one number is enough", 2, {"<1>", "<OK>"}, DialogFailure::None, {"<34>", "<35 2>"}},
        {"hostile flags kept to a byte", 1, {"<7FFFFFF8 0>", "<OK>"}, DialogFailure::None, {"<34>", "<35 249>"}},
        {"read unanswered", 2, {kFailed}, DialogFailure::IntervalReadExchange, {"<34>"}},
        {"read without a number", 2, {"<OK>"}, DialogFailure::IntervalReadReply, {"<34>"}},
        {"write unanswered", 2, {"<1>", kFailed}, DialogFailure::IntervalWriteExchange, {"<34>", "<35 2>"}},
        {"write refused", 2, {"<1>", "<ERR>"}, DialogFailure::IntervalWriteReply, {"<34>", "<35 2>"}},
    };
    for (const auto& c : cases) {
        ScriptedTransport transport(c.replies);
        LogOptions options;
        bool written = false;
        EXPECT_EQ(LogIntervalRequests(transport).ChangeInterval(c.index, options, written), c.failure) << c.name;
        EXPECT_EQ(requestsOf(transport), c.sent) << c.name;
        EXPECT_EQ(written, c.sent.size() == 2) << c.name;
    }
}
