/*
 * Drives ParameterReads through a FakeController whose scripted map pairs a request text with the
 * replies it gets. The cases check the return value together with the caller's variable, and where
 * repeats matter they also compare fake.sent, which records the requests in order. Peek failures
 * can reach the user as well, so a BoxRecorder is installed as the notice sink for that case.
 */
#include <gtest/gtest.h>

#include "core/protocol/usernotices.h"
#include "core/reads/parameterreads.h"
#include "fakecontroller.h"

#include <QCoreApplication>
#include <QObject>

#include <string>
#include <vector>

using vireloom::ParameterReads;
using vireloom::test::FakeController;

namespace {

class BoxRecorder : public vireloom::UserNoticeSink {
public:
    void showMessageBox(const vireloom::UserNotice& notice) override { boxes.push_back(notice); }
    void beep() override {}
    void logEvent(const QString&) override {}
    std::vector<vireloom::UserNotice> boxes;
};

// A value of 99 in a row means the caller's variable must be left alone, as the test presets it to
// 99.
struct ReadCase {
    const char* reply;
    int result;
    int value;
};

} // namespace

TEST(ParameterReads, ReadNumberSucceedsOnlyWithANumber)
{
    const ReadCase cases[] = {
        {"<123>", 1, 123}, {"<-5>", 1, -5}, {"< 7 >", 1, 7},   {"<OK>", 0, 99},
        {"<>", 0, 99},     {"< ! >", 0, 99}, {"(silent)", 0, 99},
    };
    for (const auto& c : cases) {
        FakeController fake;
        fake.scripted["<45 3>"] = {c.reply};
        int value = 99;
        EXPECT_EQ(ParameterReads(fake).ReadNumber(3, value), c.result) << c.reply;
        EXPECT_EQ(value, c.value) << c.reply;
    }
}

// 300 is 1 * 256 + 44, so the request ends in 44 1. -1 goes out as 16-bit two's complement, 255
// 255. A refusal is followed by the same request again, up to three in all.
TEST(ParameterReads, WriteSendsLowThenHighByteAndRetriesUntilOk)
{
    FakeController fake;
    fake.scripted["<46 3 44 1>"] = {"<ERR>", "<OK>"};
    EXPECT_EQ(ParameterReads(fake).WriteNumbers(3, 300), 1);
    EXPECT_EQ(fake.sent, (std::vector<std::string>{"<46 3 44 1>", "<46 3 44 1>"}));

    fake.sent.clear();
    fake.scripted["<46 3 255 255>"] = {"<OK> "};
    EXPECT_EQ(ParameterReads(fake).WriteNumbers(3, -1), 0) << "only exactly <OK> is success";
    EXPECT_EQ(fake.sent.size(), 3u);
}

TEST(ParameterReads, PeekJoinsBlocksUntilAShortOne)
{
    FakeController fake;
    const std::string full(1024, 'a');
    // A block of 1024 characters makes the read go on to block 1, and the shorter "tail" ends it.
    // The count of five is three requests for block 0 and two for block 1.
    fake.scripted["<47 0>"] = {"<>", "<>", full};
    fake.scripted["<47 1>"] = {"", "tail\r\n"};
    std::string text = "old";
    EXPECT_EQ(ParameterReads(fake).PeekExecution(text, nullptr), 1);
    EXPECT_EQ(text, full + "tail\r\n");
    EXPECT_EQ(fake.sent.size(), 5u) << "two not-ready answers, then the block; an empty one asked again";
}

TEST(ParameterReads, BusyPeekKeepsTheBlocksReadAndTellsTheParentOnly)
{
    BoxRecorder boxes;
    vireloom::UserNotices::setSink(&boxes);
    FakeController fake;
    // 1030 characters also count as a full block, so block 1 is requested. Its silence costs six
    // requests before the peek gives up.
    fake.scripted["<47 0>"] = {std::string(1030, 'b')};
    fake.scripted["<47 1>"] = {"(silent)"};
    std::string text;
    EXPECT_EQ(ParameterReads(fake).PeekExecution(text, nullptr), 0);
    EXPECT_EQ(text, std::string(1030, 'b'));
    EXPECT_EQ(fake.sent.size(), 1u + 6u);
    EXPECT_TRUE(boxes.boxes.empty());

    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv); // boxes belong to the user-interface thread
    QObject parent;
    EXPECT_EQ(ParameterReads(fake).PeekExecution(text, &parent), 0);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Controller is busy...\r\n\r\nTry again."));
    EXPECT_EQ(boxes.boxes[0].caption, QStringLiteral("Vireloom - Peek at program execution"));
    EXPECT_EQ(boxes.boxes[0].icon, vireloom::NoticeIcon::Exclamation);
    // The sink points at a local object, so it is taken out before boxes is destroyed.
    vireloom::UserNotices::setSink(nullptr);
}
