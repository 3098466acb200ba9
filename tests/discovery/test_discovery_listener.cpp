#include <gtest/gtest.h>

#include "qtapplicationenvironment.h"

#include "core/discovery/discoveryanswer.h"
#include "core/discovery/discoverylistenerthread.h"
#include "core/discovery/discoveryrange.h"
#include "core/protocol/usernotices.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

using vireloom::DiscoveryListenerThread;
using vireloom::DiscoveryRange;
using vireloom::UserNotice;
using vireloom::UserNotices;

namespace {

// Queued deliveries need an event loop on the test's thread.
const auto* const kApplication = ::testing::AddGlobalTestEnvironment(new vireloom::test::QtApplicationEnvironment);

// Each run listens on its own 127.x.y.1, so parallel runs never share port 8448.
uint32_t randomLoopbackPc()
{
    std::random_device seed;
    std::uniform_int_distribution<uint32_t> x(1, 254), y(0, 255);
    return 127u << 24 | x(seed) << 16 | y(seed) << 8 | 1u;
}

// A plain UDP socket bound to an address of the test's choice (Qt's sockets would start a proxy thread).
class PlainSocket {
public:
    PlainSocket(uint32_t address, uint16_t port)
    {
        m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        const sockaddr_in local = endpoint(address, port);
        m_bound = m_fd >= 0 && ::bind(m_fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0;
    }
    ~PlainSocket() { ::close(m_fd); }
    bool bound() const { return m_bound; }
    // Sends from this socket's address to the PC's listener port.
    void send(uint32_t pc, const std::string& bytes) const
    {
        const sockaddr_in to = endpoint(pc, DiscoveryListenerThread::kPort);
        ::sendto(m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }

private:
    static sockaddr_in endpoint(uint32_t address, uint16_t port)
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(address);
        return a;
    }
    int m_fd = -1;
    bool m_bound = false;
};

class ForgedSender : public PlainSocket {
public:
    explicit ForgedSender(uint32_t from) : PlainSocket(from, 0) {}
};

// The program's side of the notice hook, recording instead of showing.
class NoticeRecorder : public vireloom::UserNoticeSink {
public:
    void showMessageBox(const UserNotice& notice) override { boxes.push_back(notice); }
    void beep() override {}
    void logEvent(const QString&) override {}
    std::vector<UserNotice> boxes;
};

class DiscoveryListenerTest : public ::testing::Test {
protected:
    void TearDown() override { UserNotices::setSink(nullptr); }
    void SetUp() override
    {
        QObject::connect(&listener, &DiscoveryListenerThread::controllerFound, &context,
                         [this](const QString& entry) { found.push_back(entry.toStdString()); });
        UserNotices::setSink(&notices);
    }

    uint32_t host(uint32_t last) const { return (pc & ~0xFFu) | last; }

    // Runs the event loop until the entry arrives (answers from one sender arrive in order).
    bool waitFor(const std::string& entry)
    {
        const QDeadlineTimer deadline(5000);
        while (!deadline.hasExpired()) {
            QCoreApplication::processEvents();
            if (std::find(found.begin(), found.end(), entry) != found.end())
                return true;
            QThread::msleep(2);
        }
        return false;
    }

    std::string entryText(const std::string& name, uint32_t address) const
    {
        return name + " (" + vireloom::DiscoveryAnswer::dotted(address).toStdString() + ")";
    }

    const uint32_t pc = randomLoopbackPc();
    QObject context;
    DiscoveryListenerThread listener;
    std::vector<std::string> found;
    NoticeRecorder notices;
};

} // namespace

TEST_F(DiscoveryListenerTest, DeliversGoodAnswersAndIgnoresForgedOnes)
{
    ASSERT_TRUE(listener.start(pc, DiscoveryRange(host(1), host(255))));
    ForgedSender controller(host(5)), other(host(6)), self(pc), outsider(pc + 0x100u + 4u);
    ASSERT_TRUE(controller.bound() && other.bound() && self.bound() && outsider.bound());

    self.send(pc, "Vireloom MyOwnPc");
    outsider.send(pc, "Vireloom Stranger");
    controller.send(pc, "Vireloom x(10.9.9.9)");
    controller.send(pc, "Vireloom G\x02H");
    controller.send(pc, "Vireloom G\x9bH");
    controller.send(pc, "Vireloom " + std::string(2040, 'O')); // 2049 bytes: more than a reply may be
    controller.send(pc, "vireloom lower");
    controller.send(pc, std::string("<1>\0", 4));
    controller.send(pc, "Vireloom " + std::string(2048 - 9, 'F'));
    controller.send(pc, "Vireloom\tGH1\r\n"); // the same sender again: its first answer stands
    other.send(pc, "Vireloom\tGH2\r\n");

    ASSERT_TRUE(waitFor(entryText("GH2", host(6))));
    EXPECT_EQ(found, (std::vector<std::string>{entryText(std::string(15, 'F'), host(5)), entryText("GH2", host(6))}));
    EXPECT_TRUE(notices.boxes.empty());
}

TEST_F(DiscoveryListenerTest, NothingReachesTheWindowAfterTheScanEnds)
{
    ASSERT_TRUE(listener.start(pc, DiscoveryRange::broadcastOf(pc)));
    ForgedSender controller(host(9)), last(host(10));
    controller.send(pc, "Vireloom Late");
    QThread::msleep(100); // the listener takes it up and queues it; the window has not run yet
    listener.stop();
    QCoreApplication::processEvents();
    EXPECT_TRUE(found.empty());

    // A new scan on the same object listens afresh: the sender is heard again, once.
    ASSERT_TRUE(listener.start(pc, DiscoveryRange::broadcastOf(pc)));
    controller.send(pc, "Vireloom Again");
    controller.send(pc, "Vireloom Again");
    last.send(pc, "Vireloom End");
    ASSERT_TRUE(waitFor(entryText("End", host(10))));
    EXPECT_EQ(found, (std::vector<std::string>{entryText("Again", host(9)), entryText("End", host(10))}));
}

// A flood of forged answers, each with another name, from every address of a small range: one
// entry per sender, so the scan never holds more entries than its range has addresses.
TEST_F(DiscoveryListenerTest, FloodOfAnswersGivesOneEntryPerSender)
{
    const DiscoveryRange range(host(1), host(255));
    ASSERT_TRUE(listener.start(pc, range));
    std::vector<std::unique_ptr<ForgedSender>> senders;
    for (uint32_t last = 2; last <= 9; ++last)
        senders.push_back(std::make_unique<ForgedSender>(host(last)));
    for (int answer = 0; answer < 20000; ++answer)
        senders[static_cast<size_t>(answer) % senders.size()]->send(pc, "Vireloom N" + std::to_string(answer));
    // The flood may overrun the socket's buffer: the marker is sent until it is heard (once).
    ForgedSender marker(host(200));
    bool heard = false;
    for (int attempt = 0; attempt < 50 && !heard; ++attempt) {
        marker.send(pc, "Vireloom Marker");
        QThread::msleep(20);
        QCoreApplication::processEvents();
        heard = std::find(found.begin(), found.end(), entryText("Marker", host(200))) != found.end();
    }
    ASSERT_TRUE(heard);
    QCoreApplication::processEvents();
    EXPECT_LE(found.size(), senders.size() + 1);
    std::vector<std::string> addresses;
    for (const std::string& entry : found)
        addresses.push_back(entry.substr(entry.find('(')));
    std::sort(addresses.begin(), addresses.end());
    EXPECT_EQ(std::adjacent_find(addresses.begin(), addresses.end()), addresses.end()) << "one entry per sender";
}

TEST_F(DiscoveryListenerTest, StopWakesAnIdleListenerAndAScanCannotStartTwice)
{
    ASSERT_TRUE(listener.start(pc, DiscoveryRange::broadcastOf(pc)));
    EXPECT_FALSE(listener.start(pc, DiscoveryRange::broadcastOf(pc)));
    EXPECT_TRUE(listener.isRunning());
    listener.stop();
    EXPECT_FALSE(listener.isRunning());
    listener.stop();
}

TEST_F(DiscoveryListenerTest, PortTakenIsReportedAndTheScanFindsNothing)
{
    const PlainSocket holder(pc, DiscoveryListenerThread::kPort); // no address reuse: the listener's bind is refused
    ASSERT_TRUE(holder.bound());
    EXPECT_FALSE(listener.start(pc, DiscoveryRange::broadcastOf(pc)));
    EXPECT_FALSE(listener.isRunning());
    ASSERT_EQ(notices.boxes.size(), 1u);
    EXPECT_EQ(notices.boxes[0].text, QStringLiteral("Cannot bind socket..."));
    EXPECT_EQ(notices.boxes[0].caption, QStringLiteral("Vireloom"));
    EXPECT_EQ(notices.boxes[0].icon, vireloom::NoticeIcon::Stop);
}
