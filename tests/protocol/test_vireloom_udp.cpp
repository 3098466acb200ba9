/*
 * Drives the Udp_ request functions against a scripted peer on loopback and checks three things:
 * the return code, the reply text, and the datagrams the peer recorded. Each test queues the
 * peer's steps before the call that uses them up, because the peer takes one step per datagram.
 * The progress view and the permission to cancel outlive a single call, so a test that sets them
 * must leave them cleared for the next one.
 */
#include "VireloomUdp.h"

#include "udptestpeer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <set>
#include <thread>

using namespace vireloom::test;
using namespace std::chrono_literals;

namespace {

// 1000 ms at the test scale of 0.1.
constexpr int kTimeoutMs = 1000;
constexpr auto kScaledTimeout = 100ms;

// Flattens the calls into lines of text, so that one vector comparison checks their order, their
// arguments and that nothing extra came.
class RecordingProgressView : public UdpProgressView {
public:
    void begin(const std::string& address, int requestCount) override
    {
        calls.push_back("begin " + address + " " + std::to_string(requestCount));
    }
    void advance(int requestsDone) override { calls.push_back("advance " + std::to_string(requestsDone)); }
    void end() override { calls.push_back("end"); }

    std::vector<std::string> calls;
};

// A window whose user presses Cancel once the wait has let input through a few times.
class CancellingProgressView : public RecordingProgressView {
public:
    void setCancellable(bool cancellable) override
    {
        offered = cancellable;
        // Only the press is reset. The slice count runs on, so after three counted slices a later
        // offer would be pressed at its first slice.
        pressed = false;
    }
    bool cancelRequested() const override { return offered && pressed; }
    bool takesInput() const override
    {
        // The count moves only while Cancel is offered, since && stops early otherwise. The third
        // offered slice sets the press, and cancelRequested() reports it from then on.
        if (offered && ++slices >= kSlicesBeforeCancel)
            pressed = true;
        return offered;
    }

    static constexpr int kSlicesBeforeCancel = 3;
    bool offered = false;
    mutable bool pressed = false;
    mutable int slices = 0;
};

class VireloomUdpTest : public ::testing::Test {
protected:
    // The views are locals of the test bodies, so a pointer left registered would dangle in the
    // next test.
    void TearDown() override { Udp_SetProgressView(nullptr); }

    std::vector<std::string> receivedTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& datagram : m_peer.received())
            texts.push_back(datagram.bytes);
        return texts;
    }

    UdpTestPeer m_peer{"127.0.0.4"};
};

} // namespace

TEST_F(VireloomUdpTest, SingleFormsSendTheTextWithItsNulAndReturnTheReplyAsReceived)
{
    using Single = int (*)(std::string, std::string, std::string&, int);
    // The casts pick the single-text overloads, and the lambdas fix the tries at 3. Having no
    // captures, they convert to the same plain function pointer type.
    const Single forms[] = {
        static_cast<Single>(&Udp_NoProgress),
        static_cast<Single>(&Udp_Progress),
        [](std::string a, std::string r, std::string& out, int t) { return Udp_NoProgressRetry(a, r, out, t, 3); },
        [](std::string a, std::string r, std::string& out, int t) {
            return static_cast<int (*)(std::string, std::string, std::string&, int, int)>(&Udp_ProgressRetry)(
                a, r, out, t, 3);
        },
    };
    for (const Single form : forms) {
        m_peer.reply(withNul("<>"));
        // The old text must be replaced, not appended to. The comparison below includes the
        // length, so a NUL left at the end of the reply would fail it.
        std::string reply = "stale";
        EXPECT_EQ(form(m_peer.addressText(), "<47 0>", reply, kTimeoutMs), 1);
        EXPECT_EQ(reply, "<>");
    }
    // One datagram per form. The explicit length of 7 keeps the NUL after the six characters,
    // where a plain literal would stop before it.
    EXPECT_EQ(receivedTexts(), std::vector<std::string>(std::size(forms), std::string("<47 0>\0", 7)));
}

TEST_F(VireloomUdpTest, RetriesResendFromAFreshSocketUpToTheTries)
{
    // Two tries run out and the third is answered, so this call accounts for three datagrams.
    m_peer.stayQuiet(2);
    m_peer.reply(withNul("<OK>"));
    std::string reply;
    EXPECT_EQ(Udp_NoProgressRetry(m_peer.addressText(), "<46 3 44 1>", reply, kTimeoutMs, 3), 1);
    EXPECT_EQ(reply, "<OK>");

    m_peer.stayQuiet(2);
    reply = "unchanged";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Udp_NoProgressRetry(m_peer.addressText(), "<45 3>", reply, kTimeoutMs, 2), 0);
    // Two unanswered tries of 100 ms each must have been waited out in full.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 2 * kScaledTimeout);
    EXPECT_EQ(reply, "unchanged");
    // Zero tries fail without sending, which the total of 3 + 2 + 0 = 5 datagrams below confirms.
    EXPECT_EQ(Udp_NoProgressRetry(m_peer.addressText(), "<45 3>", reply, kTimeoutMs, 0), 0);

    const auto received = m_peer.received();
    ASSERT_EQ(received.size(), 5u);
    std::set<uint16_t> sourcePorts;
    for (const auto& datagram : received)
        sourcePorts.insert(datagram.sourcePort);
    // As many distinct ports as datagrams means that no try reused the socket of an earlier one.
    EXPECT_EQ(sourcePorts.size(), received.size());
}

TEST_F(VireloomUdpTest, ListsStopAtTheFirstRequestLeftUnanswered)
{
    const UdpStringArray requests{"<32>", "<33 0 1>", "<32>", "<39 0 >", "<32>"};
    // Each run of a list uses up exactly these three steps, so the second run starts with an empty
    // script again.
    const auto script = [&] {
        m_peer.reply(withNul("<0 0>"));
        m_peer.reply(withNul("<OK>"));
        m_peer.stayQuiet();
    };
    UdpStringArray replies{"stale"};
    script();
    // Without progress a broken-off list returns the number of replies it got. The progress form
    // below returns 0 for the same script, yet still hands over the two replies.
    EXPECT_EQ(Udp_NoProgress(m_peer.addressText(), requests, replies, kTimeoutMs), 2);
    EXPECT_EQ(replies, (UdpStringArray{"<0 0>", "<OK>"}));
    script();
    EXPECT_EQ(Udp_Progress(m_peer.addressText(), requests, replies, kTimeoutMs), 0);
    EXPECT_EQ(replies.size(), 2u);
    // Three requests each time: the fourth and fifth never went out.
    EXPECT_EQ(m_peer.received().size(), 6u);
}

TEST_F(VireloomUdpTest, RetryingListPairsEachReplyWithItsRequest)
{
    // Request 1's first answer comes after its try has timed out; it must not stand in for request 2.
    m_peer.replyAfter(kScaledTimeout * 3 / 2, withNul("<late 1>"));
    // The peer sleeps until 150 ms while the resend, sent at about 100 ms, waits in its socket.
    // The late answer then goes to the first try's port, and this one reaches the second try
    // before it ends at about 200 ms.
    m_peer.reply(withNul("<1>"));
    m_peer.reply(withNul("<2>"));
    UdpStringArray replies;
    EXPECT_EQ(Udp_ProgressRetry(m_peer.addressText(), UdpStringArray{"<38 0>", "<38 1>"}, replies, kTimeoutMs, 2), 1);
    EXPECT_EQ(replies, (UdpStringArray{"<1>", "<2>"}));
    EXPECT_EQ(receivedTexts(), (std::vector<std::string>{std::string("<38 0>\0", 7), std::string("<38 0>\0", 7),
                                                         std::string("<38 1>\0", 7)}));
}

TEST_F(VireloomUdpTest, ProgressViewFramesEveryProgressCallAndOnlyThose)
{
    RecordingProgressView view;
    Udp_SetProgressView(&view);
    m_peer.reply(withNul("<OK>"));
    m_peer.reply(withNul("<OK>"));
    UdpStringArray replies;
    EXPECT_EQ(Udp_Progress(m_peer.addressText(), UdpStringArray{"<41 0 65 0>", "<35 131 0 1>"}, replies, kTimeoutMs),
              1);
    std::string reply;
    // No step is queued, so the peer stays quiet: the view sees a begin and an end with no advance
    // between them.
    EXPECT_EQ(Udp_ProgressRetry(m_peer.addressText(), "<17>", reply, kTimeoutMs, 1), 0);
    // Queued only now, as the unanswered request above would otherwise have taken it.
    m_peer.reply(withNul("<OK>"));
    EXPECT_EQ(Udp_NoProgress(m_peer.addressText(), "<37>", reply, kTimeoutMs), 1);

    const std::string begin = "begin " + m_peer.addressText();
    const std::vector<std::string> expected{begin + " 2", "advance 1", "advance 2", "end", begin + " 1", "end"};
    EXPECT_EQ(view.calls, expected);
}

TEST_F(VireloomUdpTest, ACancelStopsTheWaitAndEveryFurtherTryOnlyWhereTheCallerAllowsIt)
{
    CancellingProgressView view;
    Udp_SetProgressView(&view);
    m_peer.setDefaultReply(std::nullopt);
    std::string reply = "unchanged";
    // Not allowed: the Cancel never comes, every try runs out.
    EXPECT_EQ(Udp_ProgressRetry(m_peer.addressText(), "<20>", reply, kTimeoutMs, 2), 0);
    EXPECT_EQ(m_peer.received().size(), 2u);
    EXPECT_FALSE(Udp_Cancelled());

    Udp_AllowCancel(true);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Udp_ProgressRetry(m_peer.addressText(), "<20>", reply, 48000, 3), 0);
    // 48000 ms scale to 4800 ms for one try, so ending sooner shows that the wait itself was cut
    // and not just the remaining tries.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(4800));
    EXPECT_TRUE(Udp_Cancelled());
    EXPECT_EQ(reply, "unchanged");
    // Once cancelled, a call of the same work sends nothing.
    EXPECT_EQ(Udp_Progress(m_peer.addressText(), "<17>", reply, kTimeoutMs), 0);
    // Two from the first call, one from the cancelled call and none from the call after it.
    EXPECT_EQ(m_peer.received().size(), 3u);
    // The calls without a progress window are never cut short.
    m_peer.reply(withNul("<OK>"));
    EXPECT_EQ(Udp_NoProgress(m_peer.addressText(), "<37>", reply, kTimeoutMs), 1);

    // Withdrawing the permission also clears the cancelled state, so the last call goes out again.
    // TearDown resets only the view, so this line also keeps the state from reaching later tests.
    Udp_AllowCancel(false);
    EXPECT_FALSE(Udp_Cancelled());
    m_peer.reply(withNul("<OK>"));
    EXPECT_EQ(Udp_Progress(m_peer.addressText(), "<19>", reply, kTimeoutMs), 1);
}

TEST_F(VireloomUdpTest, CallsFromAnotherThreadThanTheApplicationsShowNoProgress)
{
    int argc = 1;
    // The application keeps using argc and argv, so they are declared before it and outlive it.
    char name[] = "test_vireloom_udp";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    RecordingProgressView view;
    Udp_SetProgressView(&view);
    m_peer.reply(withNul("<OK>"));
    int result = 0;
    std::thread worker([&] {
        std::string reply;
        result = Udp_Progress(m_peer.addressText(), "<37>", reply, kTimeoutMs);
    });
    // After the join the result and the view can be read here without a lock.
    worker.join();
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(view.calls.empty());
}

TEST_F(VireloomUdpTest, AddressesThatNameNoReachablePeerFail)
{
    // In turn: no port, no host, too many colons, and an address from a range reserved for
    // documentation, where no host answers.
    const std::string addresses[] = {"127.0.0.4:", ":" + std::to_string(m_peer.port()), "a:b:c", "192.0.2.1:8448"};
    for (const auto& address : addresses) {
        std::string reply = "unchanged";
        EXPECT_EQ(Udp_NoProgressRetry(address, "<17>", reply, kTimeoutMs, 2), 0) << address;
        EXPECT_EQ(reply, "unchanged") << address;
    }
    EXPECT_TRUE(m_peer.received().empty());
}

TEST_F(VireloomUdpTest, RepliesFromAnotherPortAreIgnored)
{
    m_peer.replyFromOtherPort(withNul("<OK>"));
    std::string reply = "unchanged";
    // The answer has the right address but the wrong port, so the call must wait out its timeout
    // and leave the reply untouched.
    EXPECT_EQ(Udp_NoProgress(m_peer.addressText(), "<36>", reply, kTimeoutMs), 0);
    EXPECT_EQ(reply, "unchanged");
}

TEST(VireloomUdpValueText, RawPointValues)
{
    const struct {
        int raw;
        // The low 16 bits count, read as a signed number: 0xFFFF is 65535 - 65536 = -1, and 0x8000
        // and -32768 share the same bits and so the same text.
        const char* text;
    } cases[] = {{0, "0"}, {215, "215"}, {-5, "-5"}, {0x8000, "error"}, {-32768, "error"}, {0x8001, "no change"},
                 {0xFFFF, "-1"}};
    for (const auto& c : cases) {
        std::string text;
        Udp_GetValueStr(text, c.raw);
        EXPECT_EQ(text, c.text) << c.raw;
    }
}
