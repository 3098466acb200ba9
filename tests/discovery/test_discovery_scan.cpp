/*
 * Runs whole scans over loopback sockets against simulated controllers. The fixture picks a block,
 * starts the network and opens a request socket; each test starts the listener, sweeps a range and
 * runs the event loop, which is what moves the listener's signals into found. The listener has to
 * be started before the sweep, or early answers would find no open port.
 */
#include <gtest/gtest.h>

#include "core/discovery/discoveryanswer.h"
#include "core/discovery/discoverylistenerthread.h"
#include "core/discovery/discoveryrange.h"
#include "core/protocol/pcaddress.h"
#include "network.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using vireloom::DiscoveryAnswer;
using vireloom::DiscoveryListenerThread;
using vireloom::DiscoveryRange;

namespace {

// A scan of a simulated network: two controllers on port 8448 of their own loopback addresses in
// a /24 block of the run's own, the PC at .1 of that block (VIRELOOM_PC_ADDRESS), answering at .255.
class SimulatedScan : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device seed;
        std::uniform_int_distribution<int> x(1, 254), y(0, 255);
        block = "127." + std::to_string(x(seed)) + "." + std::to_string(y(seed)) + ".";
        // The address must be in the environment and the cached one dropped before GetPcIpAddress
        // is called, or an earlier test's block would be used.
        setenv("VIRELOOM_PC_ADDRESS", (block + "1").c_str(), 1);
        vireloom::PcAddress::forgetCached();
        std::string text;
        pc = vireloom::GetPcIpAddress(text);
        ASSERT_EQ(text, block + "1");

        vireloom::sim::NetworkDescription description;
        description.baseAddress = block + "2";
        // Controllers take consecutive addresses from the base, so GH1 answers at .2 and GH2 at
        // .3, as expected() assumes.
        for (const char* name : {"GH1", "GH2"}) {
            vireloom::sim::ControllerDescription controller;
            controller.name = name;
            description.controllers.push_back(controller);
        }
        vireloom::sim::NetworkOptions options;
        options.ephemeralPorts = false; // the scan always asks port 8448
        options.broadcast = true;
        network = std::make_unique<vireloom::sim::Network>(description, options);
        std::string error;
        ASSERT_TRUE(network->start(error)) << error;
        QObject::connect(&listener, &DiscoveryListenerThread::controllerFound, &context,
                         [this](const QString& entry) { found.push_back(entry.toStdString()); });
        requestSocket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        // Port 0 lets the system choose a free port, while the address makes the requests come
        // from the PC of this run.
        const sockaddr_in local = endpoint(pc, 0);
        ASSERT_EQ(::bind(requestSocket, reinterpret_cast<const sockaddr*>(&local), sizeof local), 0);
    }
    void TearDown() override { ::close(requestSocket); }

    static sockaddr_in endpoint(uint32_t address, uint16_t port)
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(address);
        return a;
    }

    // The sweep of the scan dialogs: request 1 with its NUL to port 8448 of every target.
    void sweep(const DiscoveryRange& range)
    {
        range.forEachTarget(pc, [this](uint32_t target) {
            const sockaddr_in to = endpoint(target, 8448);
            ::sendto(requestSocket, "<1>", 4, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
        });
    }

    // Returns as soon as count entries are in, so it cannot show that no more will follow; tests
    // that need this wait a little longer. It gives up after five seconds.
    bool waitForEntries(size_t count)
    {
        const QDeadlineTimer deadline(5000);
        while (found.size() < count && !deadline.hasExpired()) {
            QCoreApplication::processEvents();
            QThread::msleep(2);
        }
        return found.size() >= count;
    }

    std::vector<std::string> expected() const { return {"GH1 (" + block + "2)", "GH2 (" + block + "3)"}; }

    int argc = 1;
    char appName[20] = "test_discovery_scan";
    char* argv[2] = {appName, nullptr};
    // QCoreApplication keeps references to argc and argv, so those members must be declared before
    // it. Being declared ahead of context and listener, it is also destroyed after them.
    QCoreApplication app{argc, argv};
    std::string block;
    uint32_t pc = 0;
    std::unique_ptr<vireloom::sim::Network> network;
    QObject context;
    DiscoveryListenerThread listener;
    std::vector<std::string> found;
    int requestSocket = -1;
};

} // namespace

TEST_F(SimulatedScan, BroadcastFindsEveryControllerOfTheBlock)
{
    const DiscoveryRange range = DiscoveryRange::broadcastOf(pc);
    ASSERT_TRUE(listener.start(pc, range));
    sweep(range);
    ASSERT_TRUE(waitForEntries(2));
    listener.stop();
    // The two controllers may answer in either order.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected());
}

TEST_F(SimulatedScan, RangeSweepFindsTheControllersInsideIt)
{
    const DiscoveryRange range(pc, pc | 0xFFu);
    ASSERT_TRUE(listener.start(pc, range));
    sweep(range); // its last target, .255, is the broadcast: each controller answers twice, heard once
    ASSERT_TRUE(waitForEntries(2));
    // Gives a second answer time to arrive, so a duplicate entry would show up in the comparison
    // below.
    QThread::msleep(50);
    QCoreApplication::processEvents();
    listener.stop();
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected());

    // A range that leaves GH1 out takes GH2's answer only.
    found.clear();
    // The PC is at .1, so pc + 2 is .3, GH2's address, and GH1 at .2 falls just below the range.
    const DiscoveryRange upper(pc + 2, pc | 0xFFu);
    // Starting again also forgets who was heard, otherwise GH2 would stay silent after the first
    // scan.
    ASSERT_TRUE(listener.start(pc, upper));
    sweep(DiscoveryRange::broadcastOf(pc)); // both answer; GH1 is outside the scan
    ASSERT_TRUE(waitForEntries(1));
    QThread::msleep(50);
    QCoreApplication::processEvents();
    listener.stop();
    EXPECT_EQ(found, std::vector<std::string>{expected()[1]});
}
