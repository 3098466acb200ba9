/*
 * Runs the datagram exchange over real UDP sockets against a test peer on the loopback network. A
 * test queues the peer's answers first, then calls an exchange and checks the return value, the
 * reply text, the datagrams the peer received and the notices shown or logged. The controller
 * forms take an endpoint and that controller's busy flag, while the explicit-address forms take
 * only the address text. When no answer comes, controllerTransact returns -1 and addressTransact
 * 0.
 */
#include "core/protocol/datagramexchange.h"
#include "core/protocol/pcaddress.h"
#include "core/protocol/replyparsers.h"

#include "recordingnoticesink.h"
#include "scopedenvironment.h"
#include "testapplication.h"
#include "udptestpeer.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <set>
#include <thread>

using namespace vireloom;
using namespace vireloom::test;
using namespace std::chrono_literals;

namespace {

// 1000 ms at the test scale of 0.1: short, yet far above loopback latency.
constexpr int kTimeoutMs = 1000;
// The real length of one wait, used for the limits on elapsed time and for the peer's delays. It
// must change together with kTimeoutMs or the test scale.
constexpr auto kScaledTimeout = 100ms;

// Gives each test its own peer, endpoint, busy flag and notice record, so queued answers and
// notices do not carry over between tests.
class DatagramExchangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        m_endpoint.addressText = m_peer.addressText();
        // SplitHostPort returns the port and fills in the host through its second argument, so the
        // address text has to be set first.
        m_endpoint.port = SplitHostPort(m_endpoint.addressText, m_endpoint.host);
    }

    // Makes a single try on the endpoint. The result is the number of bytes received, 0 when no
    // answer came or the endpoint was busy, and -1 when this PC has no address.
    int exchange(const std::string& request, std::string& reply)
    {
        return controllerExchange(m_busy, m_endpoint, request, reply, kTimeoutMs, ExchangeWait::Worker);
    }

    UdpTestPeer m_peer;
    ControllerEndpoint m_endpoint;
    std::atomic_flag m_busy;
    RecordingNoticeSink m_notices;
};

// Uses the steady clock, which a change of the system time does not move, and rounds down to whole
// milliseconds.
std::chrono::milliseconds since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

} // namespace

TEST_F(DatagramExchangeTest, RequestGoesOutWithItsNulAndTheReplyEndsAtTheFirstNul)
{
    struct Case {
        const char* name;
        std::string replyBytes;
        std::string replyText;
    };
    // The return value counts all bytes received, while the text stops at the first NUL:
    // "<a>\0junk" returns 8 and leaves "<a>". That string needs its explicit length, or the
    // constructor would stop at the NUL itself.
    const Case cases[] = {
        {"reply with NUL", withNul("<OK>"), "<OK>"},
        {"reply without NUL", "<OK>", "<OK>"},
        {"NUL inside the reply", std::string("<a>\0junk", 8), "<a>"},
        {"longest reply", std::string(2047, 'x') + std::string(1, '\0'), std::string(2047, 'x')},
    };
    for (const auto& c : cases) {
        m_peer.reply(c.replyBytes);
        std::string reply;
        EXPECT_EQ(exchange("<17>", reply), static_cast<int>(c.replyBytes.size())) << c.name;
        EXPECT_EQ(reply, c.replyText) << c.name;
    }
    const auto received = m_peer.received();
    ASSERT_EQ(received.size(), std::size(cases));
    // Four characters and the closing NUL make the five bytes.
    EXPECT_EQ(received[0].bytes, std::string("<17>\0", 5));
}

TEST_F(DatagramExchangeTest, EachFormSendsTheSameBytes)
{
    m_peer.setDefaultReply(withNul("<OK>"));
    std::string reply;
    BlockBuffer block{};
    ASSERT_GT(addressExchange(m_peer.addressText(), "<24 1>", reply, kTimeoutMs, ExchangeWait::Worker), 0);
    ASSERT_GT(blockExchange(m_peer.addressText(), "<5 0>", block, kTimeoutMs, ExchangeWait::Worker), 0);
    const auto received = m_peer.received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].bytes, std::string("<24 1>\0", 7));
    EXPECT_EQ(received[1].bytes, std::string("<5 0>\0", 6));
}

TEST_F(DatagramExchangeTest, BlockFormKeepsEveryByteAsReceived)
{
    std::string page(1024, '\0');
    // Multiples of 7, cut to a byte, run through all 256 values. The first byte is 0, so a block
    // treated as text would end before it began.
    for (size_t i = 0; i < page.size(); ++i)
        page[i] = static_cast<char>(i * 7);
    m_peer.reply(page);
    BlockBuffer block{};
    // Marks the buffer so that the check of byte 1024 shows nothing was written past the received
    // data.
    block.fill(0xEE);
    ASSERT_EQ(blockExchange(m_peer.addressText(), "<5 3>", block, kTimeoutMs, ExchangeWait::Worker), 1024);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.data()), 1024), page);
    EXPECT_EQ(block[1024], 0xEE);
}

TEST_F(DatagramExchangeTest, NoAnswerLeavesTheReplyAndEachTryUsesAFreshSocket)
{
    std::string reply = "previous";
    const auto start = std::chrono::steady_clock::now();
    // Each of the three tries waits its full time, so the call lasts at least 300 ms.
    EXPECT_EQ(controllerTransact(m_busy, m_endpoint, "<24 1>", reply, kTimeoutMs, 3, ExchangeWait::Worker), -1);
    EXPECT_GE(since(start), 3 * kScaledTimeout);
    EXPECT_EQ(reply, "previous");
    EXPECT_EQ(addressTransact(m_peer.addressText(), "<36>", reply, kTimeoutMs, 2, ExchangeWait::Worker), 0);
    EXPECT_EQ(reply, "previous");

    const auto received = m_peer.received();
    ASSERT_EQ(received.size(), 5u);
    std::set<uint16_t> sourcePorts;
    for (const auto& datagram : received)
        sourcePorts.insert(datagram.sourcePort);
    // The set drops duplicates, so equal sizes mean that the 3 + 2 tries came from five different
    // ports.
    EXPECT_EQ(sourcePorts.size(), received.size());
}

TEST_F(DatagramExchangeTest, RefusedPortCountsAsNoAnswerForTheWholeWait)
{
    uint16_t closedPort = 0;
    {
        // The peer is destroyed at the end of this block, which leaves a port number that nobody
        // listens on.
        UdpTestPeer gone;
        closedPort = gone.port();
    }
    std::string reply = "previous";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(addressExchange("127.0.0.1:" + std::to_string(closedPort), "<16>", reply, kTimeoutMs,
                              ExchangeWait::Worker),
              0);
    // The system may report a closed loopback port at once; the exchange must still wait its time
    // out and show no notice.
    EXPECT_GE(since(start), kScaledTimeout);
    EXPECT_EQ(reply, "previous");
    EXPECT_TRUE(m_notices.boxes().empty());
}

TEST_F(DatagramExchangeTest, ZeroOrNegativeTriesSendNothing)
{
    std::string reply;
    // Without a try the results are the same as for no answer, -1 and 0.
    EXPECT_EQ(controllerTransact(m_busy, m_endpoint, "<17>", reply, kTimeoutMs, 0, ExchangeWait::Worker), -1);
    EXPECT_EQ(addressTransact(m_peer.addressText(), "<17>", reply, kTimeoutMs, -1, ExchangeWait::Worker), 0);
    EXPECT_TRUE(m_peer.received().empty());
}

TEST_F(DatagramExchangeTest, ALateReplyToOneTryIsNeverTakenForTheNext)
{
    // Try 1 times out before its answer leaves; try 2 waits in the queue meanwhile and gets the next.
    m_peer.replyAfter(kScaledTimeout * 3 / 2, withNul("<late>"));
    m_peer.reply(withNul("<fresh>"));
    std::string reply;
    // Try 1 gives up at 100 ms, and its answer leaves at 150 ms for a socket no longer in use. Try
    // 2 has been waiting since 100 ms and gets its own answer well before 200 ms, so the third try
    // is not needed.
    EXPECT_GT(controllerTransact(m_busy, m_endpoint, "<97 1>", reply, kTimeoutMs, 3, ExchangeWait::Worker), 0);
    EXPECT_EQ(reply, "<fresh>");
    EXPECT_EQ(m_peer.received().size(), 2u);
}

TEST_F(DatagramExchangeTest, StrayDatagramsDoNotEndTheWait)
{
    std::string reply = "previous";
    m_peer.replyFromOtherPort(withNul("<wrong port>"));
    EXPECT_EQ(exchange("<17>", reply), 0);
    EXPECT_EQ(reply, "previous");

    m_peer.replyAfterEmptyDatagram(withNul("<after empty>"));
    // The empty datagram is passed over within the same wait; the 14 bytes are 13 characters and
    // the NUL.
    EXPECT_EQ(exchange("<17>", reply), 14);
    EXPECT_EQ(reply, "<after empty>");

    // A datagram longer than the 2048 bytes of the longest reply above is dropped whole, not cut,
    // so the wait runs out and the earlier text stays.
    m_peer.reply(std::string(3000, 'x'));
    EXPECT_EQ(exchange("<17>", reply), 0);
    EXPECT_EQ(reply, "<after empty>");
}

TEST_F(DatagramExchangeTest, BusyFormReturnsAtOnceWithoutSending)
{
    // Sets the flag by hand, as a running exchange would, so the call must return 0 without
    // touching the socket.
    m_busy.test_and_set();
    std::string reply;
    EXPECT_EQ(exchange("<17>", reply), 0);
    m_busy.clear();

    // The explicit-address form is busy while another thread's exchange waits for its answer.
    // The answer is late enough that the second call surely falls inside the first one's wait.
    m_peer.replyAfter(kScaledTimeout * 10, withNul("<OK>"));
    std::thread first([&] {
        std::string firstReply;
        EXPECT_GT(addressExchange(m_peer.addressText(), "<37>", firstReply, kTimeoutMs * 30, ExchangeWait::Worker), 0);
    });
    // Once the peer has the request, the first exchange surely holds its flag. Its answer comes
    // after 1000 ms of a 3000 ms wait, which leaves ample time for the second call.
    ASSERT_TRUE(m_peer.waitForRequests(1, 2s));
    EXPECT_EQ(addressExchange(m_peer.addressText(), "<36>", reply, kTimeoutMs, ExchangeWait::Worker), 0);
    first.join();
    EXPECT_EQ(m_peer.received().size(), 1u);
    // Every exit clears its flag: the form works again.
    m_peer.reply(withNul("<OK>"));
    EXPECT_GT(addressExchange(m_peer.addressText(), "<36>", reply, kTimeoutMs, ExchangeWait::Worker), 0);
}

TEST_F(DatagramExchangeTest, DifferentControllersExchangeSideBySide)
{
    UdpTestPeer second("127.0.0.3");
    ControllerEndpoint secondEndpoint{second.addressText(), "127.0.0.3", second.port()};
    // Each controller has its own flag; sharing one would turn the second exchange away as busy.
    std::atomic_flag secondBusy;
    // Each answer takes 2 time-outs; one after the other the two would take at least 4.
    m_peer.replyAfter(kScaledTimeout * 2, withNul("<1>"));
    second.replyAfter(kScaledTimeout * 2, withNul("<2>"));

    const auto start = std::chrono::steady_clock::now();
    std::string secondReply;
    std::thread other([&] {
        controllerExchange(secondBusy, secondEndpoint, "<24 1>", secondReply, kTimeoutMs * 3, ExchangeWait::Worker);
    });
    std::string reply;
    EXPECT_GT(controllerExchange(m_busy, m_endpoint, "<24 1>", reply, kTimeoutMs * 3, ExchangeWait::Worker), 0);
    // The other thread writes secondReply, so it must be joined before the text is read.
    other.join();
    EXPECT_EQ(reply, "<1>");
    EXPECT_EQ(secondReply, "<2>");
    // Side by side the two take about 200 ms; one after the other they would need 400 ms.
    EXPECT_LT(since(start), kScaledTimeout * 4);
}

TEST_F(DatagramExchangeTest, ControllerFormSplitsTheAddressAgainWhenTheKeptHostFails)
{
    // Only the address text is left. The exchange splits it again and stores host and port back in
    // the endpoint, so a call can change the endpoint it is given.
    m_endpoint.host.clear();
    m_endpoint.port = 0;
    m_peer.reply(withNul("<OK>"));
    std::string reply;
    EXPECT_GT(exchange("<17>", reply), 0);
    EXPECT_EQ(m_endpoint.host, "127.0.0.1");
    EXPECT_EQ(m_endpoint.port, m_peer.port());
}

TEST_F(DatagramExchangeTest, UserInterfaceWaitRunsPendingEvents)
{
    bool timerRan = false;
    // No event loop runs elsewhere in this test, so the timer can fire only if the wait itself
    // processes events. The answer is held back 50 ms to give it the chance.
    QTimer::singleShot(0, &testApplication(), [&] { timerRan = true; });
    m_peer.replyAfter(kScaledTimeout / 2, withNul("<OK>"));
    std::string reply;
    EXPECT_GT(addressExchange(m_peer.addressText(), "<37>", reply, kTimeoutMs, ExchangeWait::UserInterface), 0);
    EXPECT_TRUE(timerRan);
}

TEST_F(DatagramExchangeTest, LoopbackOnlyRefusesOtherPeersAsUnreachable)
{
    std::string reply;
    EXPECT_EQ(addressExchange("192.0.2.1:8448", "<36>", reply, kTimeoutMs, ExchangeWait::Worker), 0);
    ControllerEndpoint outside{"192.0.2.1", "192.0.2.1", 8448};
    EXPECT_EQ(controllerExchange(m_busy, outside, "<17>", reply, kTimeoutMs, ExchangeWait::Worker), 0);

    const auto boxes = m_notices.boxes();
    // Two refused sends, one through each form, leave a single box and a single beep.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Cannot send a UDP message"));
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Vireloom : error"));
    EXPECT_EQ(boxes[0].countdownSeconds, 10);
    EXPECT_EQ(m_notices.beeps(), 1);
}

TEST_F(DatagramExchangeTest, ExplicitFormsTellWhyNothingWasSent)
{
    struct Case {
        const char* name;
        const char* pcAddress;
        std::string address;
        const char* text;
    };
    const Case cases[] = {
        {"no PC address", "0.0.0.0", m_peer.addressText(), "Cannot get the IP address of this PC"},
        {"address not on this PC", "192.0.2.1", m_peer.addressText(), "Cannot create a UDP socket"},
        {"no host", "127.0.0.1", ":8448", "Cannot connect a UDP socket"},
        {"port 0", "127.0.0.1", "127.0.0.1:", "Cannot connect a UDP socket"},
    };
    for (const auto& c : cases) {
        // The override lasts for one pass of the loop, so each row starts from the original
        // environment.
        ScopedEnvironment pc("VIRELOOM_PC_ADDRESS", c.pcAddress);
        std::string reply;
        BlockBuffer block{};
        EXPECT_EQ(addressExchange(c.address, "<16>", reply, kTimeoutMs, ExchangeWait::Worker), 0) << c.name;
        EXPECT_EQ(blockExchange(c.address, "<5 0>", block, kTimeoutMs, ExchangeWait::Worker), 0) << c.name;
        const auto boxes = m_notices.boxes();
        ASSERT_GE(boxes.size(), 2u) << c.name;
        // Boxes pile up over the rows, so the last two belong to this one: one from each form.
        for (size_t i = boxes.size() - 2; i < boxes.size(); ++i) {
            EXPECT_EQ(boxes[i].text, QString::fromLatin1(c.text)) << c.name;
            EXPECT_EQ(boxes[i].icon, NoticeIcon::Stop) << c.name;
        }
    }
    EXPECT_EQ(m_notices.beeps(), static_cast<int>(2 * std::size(cases)));
    EXPECT_TRUE(m_peer.received().empty());
}

TEST_F(DatagramExchangeTest, ControllerFormWithoutPcAddressReturnsMinusOneAndRecovers)
{
    std::string reply;
    {
        // The block ends the override, and the exchange after it works again with the same
        // endpoint and flag.
        ScopedEnvironment pc("VIRELOOM_PC_ADDRESS", "0.0.0.0");
        EXPECT_EQ(exchange("<17>", reply), -1);
        EXPECT_EQ(controllerTransact(m_busy, m_endpoint, "<17>", reply, kTimeoutMs, 3, ExchangeWait::Worker), -1);
    }
    const auto boxes = m_notices.boxes();
    // The single exchange shows one box and the three tries one each, so the failure is told on
    // every try.
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Cannot get the IP address of this PC"));
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Vireloom : error"));
    m_peer.reply(withNul("<OK>"));
    EXPECT_GT(exchange("<17>", reply), 0);
}

TEST_F(DatagramExchangeTest, OffTheUserInterfaceThreadFailuresAreLoggedOncePerChange)
{
    // Each exchange runs on a thread of its own, away from the user interface. Joining it before
    // the next one starts fixes the order of the events and keeps the environment changes from
    // overlapping.
    auto exchangeOnWorker = [&](const char* pcAddress) {
        std::thread worker([&] {
            ScopedEnvironment pc("VIRELOOM_PC_ADDRESS", pcAddress);
            std::string reply;
            exchange("<24 1>", reply);
        });
        worker.join();
    };
    m_peer.setDefaultReply(withNul("<0>"));
    exchangeOnWorker("0.0.0.0");
    exchangeOnWorker("0.0.0.0");
    exchangeOnWorker("192.0.2.1");
    exchangeOnWorker("127.0.0.1");
    exchangeOnWorker("0.0.0.0");

    EXPECT_TRUE(m_notices.boxes().empty());
    EXPECT_EQ(m_notices.beeps(), 0);
    // Five exchanges give three events: the second missing address repeats the first and is left
    // out, and the success logs nothing. The last missing address is logged again because the
    // state changed in between.
    const std::vector<QString> expected{QStringLiteral("Cannot get the IP address of this PC"),
                                        QStringLiteral("Cannot create a UDP socket"),
                                        QStringLiteral("Cannot get the IP address of this PC")};
    EXPECT_EQ(m_notices.events(), expected);
}
