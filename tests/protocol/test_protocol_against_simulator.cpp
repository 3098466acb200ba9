// The catalogue, the own exchange and the request transport against the simulator, which shares
// no protocol code with them: a request the controllers would not take fails here, as does a
// reply that the parsers read differently from what the controller holds.

#include "VireloomUdp.h"
#include "core/protocol/controllerreplies.h"
#include "core/protocol/controllerrequests.h"
#include "core/protocol/datagramexchange.h"
#include "core/protocol/replyparsers.h"
#include "network.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace vireloom;
using R = ControllerRequests;
using P = ControllerReplies;

namespace {

constexpr int kTimeoutMs = 3000;
constexpr int kTries = 3;

// Gives each test its own strict demo network and an endpoint for controller 0. Tests change or
// inspect the controller's state directly through m_network and talk to it over UDP through
// transact or transport, so each side can be checked against the other.
class ProtocolAgainstSimulator : public ::testing::Test {
protected:
    ProtocolAgainstSimulator()
    {
        sim::NetworkOptions options;
        options.strict = true;
        m_network = std::make_unique<sim::Network>(sim::NetworkDescription::demo(), options);
        m_network->start();
        m_endpoint.addressText = m_network->controllerAddress(0);
        m_endpoint.port = SplitHostPort(m_endpoint.addressText, m_endpoint.host);
    }

    // Runs after the test body even when an ASSERT left it early, so malformed requests are
    // reported in that case too.
    void TearDown() override
    {
        // Strict mode checks every request against the exact shape the controllers take.
        EXPECT_EQ(m_network->requestLog().malformedCount(), 0);
    }

    // Goes through controllerTransact, where a result above 0 means success. A failure is only
    // recorded: the reply is still returned, and the caller's parser check runs on it.
    std::string transact(const std::string& request)
    {
        std::string reply;
        EXPECT_GT(controllerTransact(m_busy, m_endpoint, request, reply, kTimeoutMs, kTries, ExchangeWait::Worker), 0)
            << request;
        return reply;
    }

    // Same exchange by way of Udp_NoProgressRetry, which takes the address as text and reports
    // success as exactly 1. The tests use both roads, so both are held to the simulator.
    std::string transport(const std::string& request)
    {
        std::string reply;
        EXPECT_EQ(Udp_NoProgressRetry(m_endpoint.addressText, request, reply, kTimeoutMs, kTries), 1) << request;
        return reply;
    }

    std::unique_ptr<sim::Network> m_network;
    ControllerEndpoint m_endpoint;
    std::atomic_flag m_busy;
};

} // namespace

TEST_F(ProtocolAgainstSimulator, PollRequestsReadWhatTheControllerHolds)
{
    m_network->setAlarm(0, 2);
    // A negative value shows that the sign survives the trip; point 4 here is index 4 in the
    // parsed reply.
    m_network->withController(0, [](sim::ControllerState& state) { state.modules[0].pinValue(4, -123); });
    // The tuple holds copies, so the comparisons below use a snapshot and not references into the
    // simulator's live state.
    const auto [config, names, loggedCount] = m_network->withController(0, [](sim::ControllerState& state) {
        return std::tuple(state.modules[0].config, state.modules[0].names, state.loggedCount);
    });

    EXPECT_EQ(P::parseSingleNumber(transact(R::readAlarmState())), 2);
    // Requests number modules from 1 while the simulator's state counts from 0: module 1 here is
    // modules[0] above.
    const auto readConfig = P::parseModuleConfigCompact(transact(R::readModuleConfigCompact(1)));
    ASSERT_TRUE(readConfig);
    // The length compared is that of the parsed reply, so config must hold at least as many
    // entries.
    EXPECT_TRUE(std::equal(readConfig->begin(), readConfig->end(), config.begin()));
    const auto values = P::parseModuleIoCompact(transact(R::readModuleIoCompact(1)));
    ASSERT_TRUE(values);
    EXPECT_EQ((*values)[4], -123);
    const ModuleVariableNames readNames = P::parseModuleVariableNames(transact(R::readModuleVariableNames(1)));
    EXPECT_FALSE(readNames.moduleError);
    // Fatal, because the loop below indexes the first seven names.
    ASSERT_GE(readNames.names.size(), 7u);
    for (size_t point = 0; point < 7; ++point)
        EXPECT_EQ(readNames.names[point], names[point]) << point;
    const LogOptions log = P::parseLogOptions(transact(R::readLogOptions()));
    // All five numbers of the reply must have been read, not just enough of them to reach the
    // count.
    EXPECT_EQ(log.numbersRead, 5);
    EXPECT_EQ(log.variableCount, loggedCount);
    EXPECT_TRUE(P::parseCodeOptions(transact(R::readCodeOptions())));
    EXPECT_TRUE(P::parseClock(transact(R::readClock())));

    BlockBuffer page{};
    // Only the size reported by the exchange is judged here; the page's bytes are not compared.
    EXPECT_TRUE(P::isCompleteLogPage(
        blockExchange(m_endpoint.addressText, R::readEepromPage(0), page, kTimeoutMs, ExchangeWait::Worker)));
}

TEST_F(ProtocolAgainstSimulator, WritesLandOnTheControllerAndReadBack)
{
    std::array<uint8_t, 256> code{};
    // Byte i becomes 3 + i and wraps to 0 at i = 253, so the filler varies over the page. The
    // program header then replaces the first seven bytes.
    std::iota(code.begin(), code.end(), uint8_t{3});
    // A program the controller accepts: no symbols, no variables, END; the bytes after it are not read.
    const uint8_t accepted[] = {0x51, 0x43, 1, 0, 0, 0, 0};
    std::copy(std::begin(accepted), std::end(accepted), code.begin());
    // Covers zero, a negative number and 32769, which lies above the signed 16-bit range.
    const int outputs[] = {0, -1, 0x8001};
    // The order matters: flags 0 go out before the page and the variable names, and flags 1 follow
    // once those are written. The read-back below expects that last state, bit 0 set with one
    // page.
    const UdpStringArray batch{
        R::writeCodeOptions(0, 1),
        R::writeCodePage(0, code),
        R::writeProgramVariableName(0, "setpoint"),
        R::writeProgramVariableName(1, ""),
        R::writeCodeOptions(1, 1),
        R::writeParameter(0, 300),
        R::writeModuleName(1, "Wren9"),
        R::writeModuleVariableName(1, 2, "Fan_1"),
        R::writeModuleOutputs(1, outputs),
        R::writeClock({2024, 3, 5, 3, 14, 7, 9}),
    };
    UdpStringArray replies;
    ASSERT_EQ(Udp_Progress(m_endpoint.addressText, batch, replies, kTimeoutMs), 1);
    // The 1 returned for the batch does not show that the controller accepted each write, so the
    // replies are checked one by one, next to the request with the same index.
    for (size_t i = 0; i < replies.size(); ++i)
        EXPECT_TRUE(P::isOk(replies[i])) << batch[i] << " -> " << replies[i];

    const auto page = P::parseCodePage(transport(R::readCodePage(0)));
    ASSERT_TRUE(page);
    EXPECT_EQ(*page, code);
    // The empty name written at index 1 adds no entry, so the block holds one name.
    EXPECT_EQ(P::parseParameterBlock(transact(R::readParameterBlock(0))), (std::vector<std::string>{"setpoint"}));
    EXPECT_EQ(P::parseSingleNumber(transport(R::readParameter(0))), 300);
    const auto program = P::parseCodeOptions(transport(R::readCodeOptions()));
    ASSERT_TRUE(program);
    EXPECT_EQ(program->flags & 1, 1);
    EXPECT_EQ(program->pageCount, 1);
    ASSERT_EQ(program->pageSums.size(), 1u);
    // The int64_t start value lets the bytes add up without wrapping at 256: the filler sums to
    // 32640, the header takes away 42 and adds 149, giving 32747.
    EXPECT_EQ(program->pageSums[0], std::accumulate(code.begin(), code.end(), int64_t{0}));

    const auto clock = P::parseClock(transport(R::readClock()));
    ASSERT_TRUE(clock);
    EXPECT_EQ(clock->year, 2024);
    EXPECT_EQ(clock->month, 3);

    // Looks into the simulator itself, so a matching mistake in writing and reading could not hide
    // here. The point index 2 is the same on both sides.
    const auto [name, pointName] = m_network->withController(0, [](sim::ControllerState& state) {
        return std::pair(state.modules[0].name, state.modules[0].names[2]);
    });
    EXPECT_EQ(name, "Wren9");
    EXPECT_EQ(pointName, "Fan_1");
}

TEST_F(ProtocolAgainstSimulator, LoggedVariableNamesRoundTrip)
{
    // The flags read here are sent back unchanged with the new count, so at least one number must
    // have been parsed first.
    const auto before = P::parseLogOptions(transport(R::readLogOptions()));
    ASSERT_GE(before.numbersRead, 1);
    const UdpStringArray batch{R::writeLogVariableName(0, "GhTemp"), R::writeLogVariableName(1, "GhRh"),
                               R::writeLogOptions(before.flags, 2)};
    UdpStringArray replies;
    ASSERT_EQ(Udp_Progress(m_endpoint.addressText, batch, replies, kTimeoutMs), 1);
    UdpStringArray names;
    const UdpStringArray reads{R::readLogVariableName(0), R::readLogVariableName(1)};
    // Replies are stored in the order of the requests, so names[0] answers the read of index 0.
    ASSERT_EQ(Udp_ProgressRetry(m_endpoint.addressText, reads, names, kTimeoutMs, kTries), 1);
    EXPECT_EQ(P::parseLogVariableName(names[0]), "GhTemp");
    EXPECT_EQ(P::parseLogVariableName(names[1]), "GhRh");
    EXPECT_EQ(P::parseLogOptions(transact(R::readLogOptions())).variableCount, 2);
}
