/*
 * Measures how long one controllerTransact call takes to give up on a peer that has been given no
 * reply to send.
 */
#include "core/protocol/datagramexchange.h"
#include "core/protocol/replyparsers.h"

#include "scopedenvironment.h"
#include "udptestpeer.h"

#include <gtest/gtest.h>

using namespace vireloom;
using namespace vireloom::test;

// The one test at the protocol's own time-outs: a silent controller costs three full waits, no more.
TEST(DatagramExchangeRealTime, SilentControllerTakesThreeTimesThreeSeconds)
{
    // A scale of 1 is set for this test because the limits below count the 3000 ms argument in
    // real time.
    ScopedEnvironment scale("VIRELOOM_TIMEOUT_SCALE", "1");
    UdpTestPeer peer;
    ControllerEndpoint endpoint;
    endpoint.addressText = peer.addressText();
    endpoint.port = SplitHostPort(endpoint.addressText, endpoint.host);
    std::atomic_flag busy;
    std::string reply = "unchanged";

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(controllerTransact(busy, endpoint, "<24 1>", reply, 3000, 3, ExchangeWait::Worker), -1);
    const auto elapsed = std::chrono::steady_clock::now() - start;

    // Three tries of 3000 ms make 9000 ms; the 600 ms of slack above that stays far below a fourth
    // wait.
    EXPECT_GE(elapsed, std::chrono::milliseconds(9000));
    EXPECT_LT(elapsed, std::chrono::milliseconds(9600));
    EXPECT_EQ(reply, "unchanged");
    EXPECT_EQ(peer.received().size(), 3u);
}
