// The network as a whole: loopback only, discovery, values that move, clock and alarm.
#include "fixturenetwork.h"
#include "udpsocket.h"

#include <gtest/gtest.h>

#include <set>

using namespace vireloom::sim;
using namespace std::string_literals;
using namespace std::chrono_literals;

namespace {

// "<73 m b0 ... b31 >" with the given first bytes and zeros after them.
std::string configWrite(int module, std::vector<int> first)
{
    // Whatever the caller gives is brought to exactly 32 bytes: a short list gets zeros at its
    // end, a longer one would be cut. configWrite(2, {1, 1}) gives "<73 2 1 1 0 ... 0 >", with the
    // blank before '>' that comes from the last byte.
    first.resize(32, 0);
    std::string text = "<73 " + std::to_string(module) + ' ';
    for (int byte : first)
        text += std::to_string(byte) + ' ';
    return text + '>';
}

TEST(LoopbackTest, RefusesEveryAddressOutsideLoopback)
{
    // "localhost" is refused too, so the check wants a numeric loopback address and does not
    // resolve names.
    for (const char *address : {"10.0.0.5", "192.168.1.20", "0.0.0.0", "255.255.255.255", "localhost"}) {
        NetworkDescription description = FixtureNetwork::description();
        // Just the first controller is changed; one bad address is enough to make start() fail for
        // the whole network.
        description.controllers[0].address = address;
        Network network(description);
        std::string error;
        EXPECT_FALSE(network.start(error)) << address;
        EXPECT_NE(error.find("loopback"), std::string::npos) << error;
    }
    // The whole 127.x.x.x range counts as loopback, not just 127.0.0.1.
    EXPECT_TRUE(UdpSocket::isLoopback("127.255.0.9"));
    UdpSocket socket;
    std::string error;
    // Port 0 lets the system pick a free port. The bind has to succeed, or the refused send below
    // could simply come from an unbound socket.
    ASSERT_TRUE(socket.bind("127.0.0.1", 0, error));
    EXPECT_FALSE(socket.sendTo("x", "192.168.1.1", 8448));
}

TEST(LoopbackTest, EachControllerAnswersFromItsOwnAddress)
{
    FixtureNetwork fixture;
    EXPECT_EQ(fixture.network().controllerAddress(0).substr(0, 10), "127.0.0.2:");
    EXPECT_EQ(fixture.network().controllerAddress(1).substr(0, 10), "127.0.0.3:");
    EXPECT_EQ(fixture.ask("<16>", 1).value().substr(0, 11), "Name : GH2\r");
    // The reply comes from the port the request went to, so each controller sends through its own
    // socket and not through a shared one.
    EXPECT_EQ(fixture.client().lastSenderPort(), fixture.network().controllerPort(1));
}

TEST(DiscoveryTest, AnswerGoesToTheListenerPortOfTheRequester)
{
    // The listener has to exist before the fixture, since its port is part of the options the
    // network starts with.
    SimClient listener;
    NetworkOptions options;
    options.discoveryAnswerPort = listener.port();
    FixtureNetwork fixture(options);
    // The s suffix keeps the NUL inside the string; a plain literal would end before it and the
    // datagram would be one byte shorter.
    fixture.client().send("<1>\0"s, fixture.address(1));
    EXPECT_EQ(listener.receive(), "Vireloom GH2\0"s);
    // Checked after the listener has its answer, so the request is known to have been handled when
    // nothing arrives here.
    EXPECT_EQ(fixture.client().receive(100ms), std::nullopt);
}

TEST(DiscoveryTest, CopyToTheScanningSocketOnRequest)
{
    SimClient listener;
    NetworkOptions options;
    options.discoveryAnswerPort = listener.port();
    options.discoveryCopyToSource = true;
    FixtureNetwork fixture(options);
    fixture.client().send("<1>\0"s, fixture.address(0));
    EXPECT_EQ(listener.receive(), "Vireloom GH1\0"s);
    EXPECT_EQ(fixture.client().receive(), "Vireloom GH1\0"s);
}

TEST(DiscoveryTest, BroadcastIsAnsweredByEveryControllerOfTheSubnet)
{
    SimClient listener;
    NetworkOptions options;
    options.discoveryAnswerPort = listener.port();
    options.broadcast = true;
    FixtureNetwork fixture(options);
    const auto broadcast = fixture.network().broadcastAddresses();
    ASSERT_EQ(broadcast.size(), 1u);
    EXPECT_EQ(broadcast[0].substr(0, 12), "127.0.0.255:");
    fixture.client().send("<1>\0"s, broadcast[0]);
    // The two answers may come in either order, so they are compared as a set. A missing answer
    // becomes "none" and a repeated one collapses, and either makes the comparison fail.
    std::set<std::string> answers;
    for (int i = 0; i < 2; ++i)
        answers.insert(listener.receive().value_or("none"));
    EXPECT_EQ(answers, (std::set<std::string>{"Vireloom GH1\0"s, "Vireloom GH2\0"s}));
    ASSERT_TRUE(fixture.network().waitForRequests(2, 2s));
    const auto log = fixture.network().requestLog().entries();
    EXPECT_TRUE(log[0].broadcast);
}

TEST(ValuesTest, InputsDriftWithTheClockAndUnusedPointsReadAnError)
{
    FixtureNetwork fixture;
    auto temperature = [&] {
        return fixture.network().withController(0, [](ControllerState &s) { return s.modules[1].values[5]; });
    };
    // Pinned values would not follow the clock. The step of 0s then works the inputs out anew for
    // the present time, which gives the starting value for the comparison six hours later.
    fixture.network().withController(0, [](ControllerState &s) { s.modules[1].pinned.fill(false); });
    fixture.network().advanceClock(0s);
    const int16_t morning = temperature();
    EXPECT_GT(morning, 10);
    EXPECT_LT(morning, 35);
    fixture.network().advanceClock(6h);
    EXPECT_NE(temperature(), morning);
    // The sixth byte belongs to values[5]; 0 there marks the point as unused, and it then reads
    // -32768, the 16-bit pattern 0x8000.
    EXPECT_EQ(fixture.ask(configWrite(2, {1, 1, 1, 1, 1, 0, 1, 1, 1})), "<OK>\0"s);
    EXPECT_EQ(fixture.ask("<97 2>").value().substr(0, 18), "<0 0 0 0 0 -32768 ");
}

TEST(ValuesTest, FahrenheitBitConvertsTheReading)
{
    FixtureNetwork fixture;
    fixture.network().withController(0, [](ControllerState &s) { s.modules[1].pinned.fill(false); });
    fixture.network().advanceClock(0s);
    const int celsius = fixture.network().withController(0, [](ControllerState &s) { return s.modules[1].values[5]; });
    // 5 is 4 + 1: bit 0 keeps the point in use and bit 2 asks for Fahrenheit. The clock stands
    // still between the two readings, so the unit alone accounts for the change.
    EXPECT_EQ(fixture.ask(configWrite(2, {1, 1, 1, 1, 1, 5, 1, 1, 1})), "<OK>\0"s);
    const int fahrenheit = fixture.network().withController(0, [](ControllerState &s) { return s.modules[1].values[5]; });
    // Readings are whole numbers, so one degree of rounding is allowed: 22 °C is 71.6 °F, and both
    // 71 and 72 pass.
    EXPECT_NEAR(fahrenheit, celsius * 9.0 / 5.0 + 32.0, 1.0);
}

TEST(UnknownTest, UnknownCommandsCanBeLeftUnanswered)
{
    NetworkOptions options;
    options.answerUnknown = false;
    FixtureNetwork fixture(options);
    fixture.client().send("<99>\0"s, fixture.address());
    EXPECT_EQ(fixture.client().receive(150ms), std::nullopt);
    // A known request still gets its reply, so the silence before it was meant for the unknown
    // command and the controller has not stopped.
    EXPECT_EQ(fixture.ask("<24 1>"), "<0>\0"s);
}

TEST(AlarmTest, RaisedAlarmShowsInRequest24)
{
    FixtureNetwork fixture;
    fixture.network().setAlarm(0, 1);
    EXPECT_EQ(fixture.ask("<24 1>"), "<1>\0"s);
    EXPECT_EQ(fixture.ask("<24 1>", 1), "<0>\0"s);
}

TEST(ClockTest, ControllerClockRunsOnFromTheTimeWritten)
{
    FixtureNetwork fixture;
    fixture.ask("<9 24 12 31 3 23 59 50 >");
    fixture.network().advanceClock(15s);
    // 2024-12-31 23:59:50 plus 15 s is 2025-01-01 00:00:05. The weekday, fourth in both texts,
    // goes from 3 to 4, and the year is written with two digits but read back with four.
    EXPECT_EQ(fixture.ask("<8>"), "<2025 1 1 4 0 0 5>\0"s);
    // The time was written to controller 0 alone, so the second one keeps its own date.
    EXPECT_EQ(fixture.ask("<8>", 1), "<2006 4 2 1 14 5 24>\0"s);
}

} // namespace
