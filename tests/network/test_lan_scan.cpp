// The LAN scan procedure: its sweep through a recording sender (the walks that must end, a
// refused send, a stop), and real scans of a simulated network on loopback, by sweep and by
// broadcast, with the answers made fit for entries and nothing heard after the scan's end.
#include <gtest/gtest.h>

#include "core/network/lanscan.h"
#include "core/network/scansender.h"
#include "core/network/scansocket.h"
#include "qtapplicationenvironment.h"
#include "scannednetwork.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace vireloom;

namespace {

// A scan works from Qt events: a test starts it, runs the event loop until Told has counted the
// signal it waits for, and then compares what was sent or found. LanScanSweep gives the scan a
// sender that notes addresses and touches no network; SimulatedLan gives it a real socket and
// simulated controllers in a random loopback block. Both keep the scan as their last member, so it
// is destroyed before the objects its signals reach. This environment, which googletest owns and
// sets up before the first test, supplies the application object.
const auto* const kApplication = ::testing::AddGlobalTestEnvironment(new test::QtApplicationEnvironment);

constexpr uint32_t ip(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    return a << 24 | b << 16 | c << 8 | d;
}

using test::dottedAddress;
constexpr auto dotted = dottedAddress;
constexpr auto randomBlock = test::randomLoopbackBlock;

// The addresses go to a vector owned by the fixture, as the sender itself is moved into the scan
// and out of the test's reach. refuseAt counts from 1, and 0 means that nothing is refused.
class RecordingSender : public ScanSender {
public:
    explicit RecordingSender(std::vector<uint32_t>& sent, size_t refuseAt = 0) : m_sent(sent), m_refuseAt(refuseAt) {}
    bool send(uint32_t address) override
    {
        // Noted before the answer, so the refused address is in the record: with refuseAt 3 the
        // third call makes the size 3 and returns false.
        m_sent.push_back(address);
        return m_refuseAt == 0 || m_sent.size() < m_refuseAt;
    }

private:
    std::vector<uint32_t>& m_sent;
    size_t m_refuseAt;
};

// What a scan told, in order.
struct Told {
    std::vector<std::string> found;
    int finished = 0;
    int failed = 0;
    int sweepFinished = 0;
    quint64 lastWalked = 0;
    quint64 lastTotal = 0;

    // The lambdas hold this object's address, so it must not move while connected. Assigning told
    // = {} resets the counts and keeps the connections.
    void listenTo(LanScan& scan, QObject& context)
    {
        QObject::connect(&scan, &LanScan::controllerFound, &context,
                         [this](const QString& entry) { found.push_back(entry.toStdString()); });
        QObject::connect(&scan, &LanScan::finished, &context, [this] { ++finished; });
        QObject::connect(&scan, &LanScan::sendFailed, &context, [this] { ++failed; });
        QObject::connect(&scan, &LanScan::sweepFinished, &context, [this] { ++sweepFinished; });
        QObject::connect(&scan, &LanScan::progressed, &context, [this](quint64 walked, quint64 total) {
            lastWalked = walked;
            lastTotal = total;
        });
    }
};

bool waitFor(const std::function<bool()>& done, int ms = 5000)
{
    const QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    // Asked once more, so a condition met in the last round before the deadline still counts.
    return done();
}

void runEventsFor(int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

class LanScanSweep : public ::testing::Test {
protected:
    LanScan& scanWith(size_t refuseAt = 0, bool withSender = true)
    {
        std::unique_ptr<ScanSender> sender;
        if (withSender)
            sender = std::make_unique<RecordingSender>(sent, refuseAt);
        scan = std::make_unique<LanScan>(std::move(sender));
        told.listenTo(*scan, context);
        return *scan;
    }

    const uint32_t pc = randomBlock() | 1u;
    std::vector<uint32_t> sent;
    QObject context;
    Told told;
    std::unique_ptr<LanScan> scan;
};

} // namespace

TEST_F(LanScanSweep, AWalkToTheLastAddressOfAllEnds)
{
    LanScan& lan = scanWith();
    // The end is the highest 32-bit value: a 32-bit counter tested against it with <= would wrap
    // to 0 and never stop. Six addresses, .250 to .255, are due.
    ASSERT_TRUE(lan.start({ip(255, 255, 255, 250), 0xFFFFFFFFu}, pc));
    EXPECT_FALSE(lan.start({pc, pc | 0xFFu}, pc)) << "one scan at a time";
    ASSERT_TRUE(waitFor([&] { return told.finished == 1; }));
    EXPECT_EQ(sent, (std::vector<uint32_t>{ip(255, 255, 255, 250), ip(255, 255, 255, 251), ip(255, 255, 255, 252),
                                           ip(255, 255, 255, 253), ip(255, 255, 255, 254), 0xFFFFFFFFu}));
    EXPECT_EQ(told.sweepFinished, 1);
    EXPECT_EQ(told.lastWalked, 6u);
    EXPECT_EQ(told.lastTotal, 6u);
    EXPECT_FALSE(lan.isRunning());
}

TEST_F(LanScanSweep, WalksTwoBlocksWithoutNetworkAddressesOrThePc)
{
    LanScan& lan = scanWith();
    const uint32_t block = pc & ~0xFFu;
    // The range holds 512 addresses; the two ending in .0 and the PC are left out, which leaves
    // the 509 expected below. The .255 addresses stay in.
    ASSERT_TRUE(lan.start({block, block + 0x1FF}, pc));
    ASSERT_TRUE(waitFor([&] { return told.finished == 1; }, 20000));
    ASSERT_EQ(sent.size(), 255u + 255u - 1u);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), pc), 0);
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](uint32_t a) { return (a & 0xFF) == 0; }), 0);
    EXPECT_TRUE(std::is_sorted(sent.begin(), sent.end()));
}

TEST_F(LanScanSweep, AStartAboveTheEndSendsNothingAndStillEnds)
{
    LanScan& lan = scanWith();
    // With unsigned numbers the end minus the start would wrap to a huge count here, so the case
    // needs its own test.
    ASSERT_TRUE(lan.start({ip(10, 0, 2, 1), ip(10, 0, 1, 255)}, pc));
    ASSERT_TRUE(waitFor([&] { return told.finished == 1; }));
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(told.failed, 0);
}

TEST_F(LanScanSweep, ARefusedSendStopsTheScanAtOnce)
{
    LanScan& lan = scanWith(3);
    // The walk skips .0 and the PC at .1, so .2 and .3 are sent and .4 is the refused third.
    ASSERT_TRUE(lan.start({pc & ~0xFFu, pc | 0xFFu}, pc));
    ASSERT_TRUE(waitFor([&] { return told.failed == 1; }));
    EXPECT_EQ(sent.size(), 3u) << "nothing after the refused request";
    EXPECT_FALSE(lan.isRunning());
    runEventsFor(200);
    EXPECT_EQ(told.finished, 0) << "a failed scan waits for no answers";
    EXPECT_EQ(sent.size(), 3u);
    // The scan can run again.
    told = {};
    // This range sends nothing, as it must: the sender's record still holds three addresses, so it
    // would refuse any further request.
    ASSERT_TRUE(lan.start({ip(10, 0, 2, 1), ip(10, 0, 1, 255)}, pc));
    EXPECT_TRUE(waitFor([&] { return told.finished == 1; }));
}

TEST_F(LanScanSweep, WithoutARequestSocketTheFirstSendFails)
{
    LanScan& lan = scanWith(0, false);
    // start() still succeeds without a sender; the failure is told by sendFailed once the single
    // request is due.
    ASSERT_TRUE(lan.start({pc | 0xFFu, pc | 0xFFu}, pc));
    EXPECT_TRUE(waitFor([&] { return told.failed == 1; }));
    EXPECT_EQ(told.finished, 0);
}

TEST_F(LanScanSweep, AStoppedScanTellsNothingMore)
{
    LanScan& lan = scanWith();
    const uint32_t block = pc & ~0xFFu;
    // Four blocks, 1019 addresses to send: stopping after the first few leaves a large rest, so a
    // count below 1000 proves that the sweep was cut short.
    ASSERT_TRUE(lan.start({block, block + 0x3FF}, pc));
    ASSERT_TRUE(waitFor([&] { return sent.size() > 10; }));
    lan.stop();
    const size_t atStop = sent.size();
    runEventsFor(300);
    EXPECT_EQ(sent.size(), atStop);
    EXPECT_LT(atStop, 1000u);
    EXPECT_EQ(told.finished + told.failed + told.sweepFinished, 0);
}

namespace {

// A simulated network in a /24 of its own: controllers on port 8448 of .2 upward, answering the
// block's broadcast at .255; the PC at .1.
class SimulatedLan : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Three controllers at .2, .3 and .4; the third name has 21 letters, so it must come back
        // cut to 15.
        network = test::scannedNetwork(test::namedControllers(dotted(block | 2u), {"GH1", "GH2", "PropagationHouseNorth"}));
        std::string error;
        ASSERT_TRUE(network->start(error)) << error;
        scan = std::make_unique<LanScan>(ScanSocket::open(pc));
        told.listenTo(*scan, context);
    }

    std::vector<std::string> expected() const
    {
        return {"GH1 (" + dotted(block | 2u) + ")", "GH2 (" + dotted(block | 3u) + ")",
                "PropagationHous (" + dotted(block | 4u) + ")"};
    }

    std::vector<std::string> distinctFound() const
    {
        // A sweep asks a controller twice and may hear it twice; the set drops the repeat and
        // sorts, which is why expected() is in alphabetical order.
        std::set<std::string> distinct(told.found.begin(), told.found.end());
        return {distinct.begin(), distinct.end()};
    }

    const uint32_t block = randomBlock();
    const uint32_t pc = block | 1u;
    std::unique_ptr<sim::Network> network;
    QObject context;
    Told told;
    std::unique_ptr<LanScan> scan;
};

} // namespace

TEST_F(SimulatedLan, ASweepOfTheBlockFindsEveryController)
{
    ASSERT_TRUE(scan->start({pc, block | 0xFFu}, pc));
    ASSERT_TRUE(waitFor([&] { return told.finished == 1; }));
    EXPECT_EQ(distinctFound(), expected()) << "names are kept to 15 characters";
    // Each controller was asked once by its own address and once by the block's broadcast, with "<1>" and its NUL.
    const std::vector<sim::LoggedRequest> requests = network->requestLog().entries();
    for (int c = 0; c < network->controllerCount(); ++c) {
        EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                                [c](const sim::LoggedRequest& r) { return r.controller == c && !r.broadcast; }),
                  1)
            << c;
        EXPECT_EQ(network->requestLog().count(c, 1), 2) << c;
    }
    for (const sim::LoggedRequest& request : requests) {
        EXPECT_EQ(request.bytes, std::string("<1>\0", 4));
        EXPECT_EQ(request.sourceAddress, dotted(pc));
    }
}

TEST_F(SimulatedLan, ABroadcastFindsEveryControllerAndLateAnswersAreNotHeard)
{
    ASSERT_TRUE(scan->start({block | 0xFFu, block | 0xFFu}, pc));
    ASSERT_TRUE(waitFor([&] { return told.finished == 1; }));
    EXPECT_EQ(distinctFound(), expected());
    for (const sim::LoggedRequest& request : network->requestLog().entries())
        EXPECT_TRUE(request.broadcast) << "one datagram, to the block's broadcast address";

    // A controller that answers after the end is not listed.
    const size_t heard = told.found.size();
    const int late = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = htonl(block | 9u);
    ASSERT_EQ(::bind(late, reinterpret_cast<const sockaddr*>(&from), sizeof from), 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(ScanSocket::kPort);
    to.sin_addr.s_addr = htonl(pc);
    ::sendto(late, "Vireloom Late", 14, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    // Meant to be long enough for the datagram to be picked up if the scan were still listening.
    runEventsFor(100);
    ::close(late);
    EXPECT_EQ(told.found.size(), heard);
}
