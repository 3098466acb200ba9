// Host names of controllers and servers: what can name a host, the hosts file, and where the
// system's resolver is asked. The resolver is replaced in this executable (getaddrinfo below takes
// the place of the C library's for every caller): it answers no name and notes which name it was
// asked for on which thread, so the tests can show that with VIRELOOM_LOOPBACK_ONLY=1 no name
// ever reaches it, and that without the guard it never runs on the caller's thread.

#include "core/protocol/datagramexchange.h"
#include "core/protocol/hostlookup.h"
#include "core/protocol/loopbackpolicy.h"
#include "core/protocol/pcaddress.h"
#include "core/protocol/replyparsers.h"
#include "core/tasks/serveraddress.h"
#include "VireloomUdp.h"

#include "recordingnoticesink.h"
#include "scopedenvironment.h"
#include "testapplication.h"
#include "udptestpeer.h"

#include <QTimer>

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netdb.h>

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

using namespace vireloom;
using namespace vireloom::test;
using namespace std::chrono_literals;

namespace {

struct ResolverCall {
    std::string name;
    std::thread::id thread;
};

std::mutex g_callsMutex;
std::vector<ResolverCall> g_calls;
std::chrono::milliseconds g_answerDelay{0};

std::vector<ResolverCall> resolverCalls()
{
    const std::lock_guard lock(g_callsMutex);
    return g_calls;
}

void forgetResolverCalls()
{
    const std::lock_guard lock(g_callsMutex);
    g_calls.clear();
}

bool isDotted(const char* text)
{
    in_addr address{};
    return inet_pton(AF_INET, text, &address) == 1;
}

} // namespace

// The system's resolver of this executable: numeric texts go to the C library (they never leave the
// machine), every name is noted and not found.
extern "C" int getaddrinfo(const char* node, const char* service, const addrinfo* hints, addrinfo** result)
{
    if (node != nullptr && !isDotted(node)) {
        std::chrono::milliseconds delay{0};
        {
            const std::lock_guard lock(g_callsMutex);
            g_calls.push_back({node, std::this_thread::get_id()});
            delay = g_answerDelay;
        }
        std::this_thread::sleep_for(delay);
        return EAI_NONAME;
    }
    using Real = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "getaddrinfo"));
    return real(node, service, hints, result);
}

namespace {

class NameLookupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        forgetResolverCalls();
        m_peer.setDefaultReply(withNul("<1>"));
    }
    int controllerTransactTo(const std::string& addressText, AddressState& state, ExchangeWait wait)
    {
        ControllerEndpoint endpoint;
        endpoint.addressText = addressText;
        endpoint.port = SplitHostPort(addressText, endpoint.host);
        std::string reply;
        const int result = controllerTransact(m_busy, endpoint, "<24 1>", reply, 1000, 3, wait);
        state = endpoint.state;
        return result;
    }
    std::string localhost() const { return "localhost:" + std::to_string(m_peer.port()); }

    UdpTestPeer m_peer;
    std::atomic_flag m_busy;
    RecordingNoticeSink m_notices;
};

} // namespace

TEST(HostText, WhatCanNameAHost)
{
    const std::pair<std::string, bool> cases[] = {
        {"127.0.0.2", true},        {"greenhouse-3", true},        {"plant_3.lan", true},
        {"NoParens", true},         {"a.b.c", true},               {"999.999.999.999", false},
        {"1.2.3", false},           {"(", false},                  {"V (  )", false},
        {"", false},                {"a..b", false},               {"-lead", false},
        {"trail-", false},          {".dot", false},               {"dot.", false},
        {"gh/1", false},            {"name\x85", false},           {std::string(63, 'a'), true},
        {std::string(64, 'a'), false},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(HostLookup::isHostText(text), valid) << text;
    std::string longName;
    for (int label = 0; label < 64; ++label)
        longName += "abc.";
    longName += "x";
    EXPECT_FALSE(HostLookup::isHostText(longName)) << "more than 253 characters";
}

TEST(HostsFile, TheFirstIpv4LineNamingTheHostWins)
{
    const std::string hosts = "# comment 10.0.0.1 commented\n"
                              "127.0.0.1\tlocalhost\n"
                              "::1 ip6-localhost six\n"
                              "127.0.1.1 pc.example pc # the PC\r\n"
                              "10.0.0.9 PC second\n"
                              "garbage line\n";
    EXPECT_EQ(HostLookup::fromHostsText(hosts, "localhost"), 0x7F000001u);
    EXPECT_EQ(HostLookup::fromHostsText(hosts, "PC"), 0x7F000101u) << "aliases count, letter case does not";
    EXPECT_EQ(HostLookup::fromHostsText(hosts, "second"), 0x0A000009u);
    EXPECT_FALSE(HostLookup::fromHostsText(hosts, "six")) << "IPv6 lines give no IPv4 address";
    EXPECT_FALSE(HostLookup::fromHostsText(hosts, "commented"));
    EXPECT_FALSE(HostLookup::fromHostsText(hosts, "line"));
}

// Every road that turns a host text into an address, with the guard on as in every test: dotted
// addresses and hosts-file names work, any other name fails at once and the resolver hears of none.
TEST_F(NameLookupTest, LoopbackOnlyNeverAsksTheResolver)
{
    ASSERT_TRUE(LoopbackPolicy::loopbackOnly());
    AddressState state = AddressState::Unknown;
    EXPECT_GT(controllerTransactTo(localhost(), state, ExchangeWait::Worker), 0);
    EXPECT_EQ(state, AddressState::Usable);
    EXPECT_EQ(controllerTransactTo("NoParens", state, ExchangeWait::UserInterface), -1);
    EXPECT_EQ(state, AddressState::NotFound);
    EXPECT_EQ(controllerTransactTo("X (999.999.999.999)", state, ExchangeWait::Worker), -1);
    EXPECT_EQ(state, AddressState::Malformed);

    std::string reply;
    EXPECT_GT(addressTransact(localhost(), "<16>", reply, 1000, 1, ExchangeWait::UserInterface), 0);
    BlockBuffer page{};
    m_peer.setDefaultReply(std::string(1024, 'p'));
    EXPECT_EQ(blockExchange(localhost(), "<5 0>", page, 1000, ExchangeWait::UserInterface), 1024);
    EXPECT_EQ(Udp_NoProgress(localhost(), "<16>", reply, 1000), 1);
    EXPECT_EQ(Udp_NoProgress("unknown-controller:8448", "<16>", reply, 1000), 0);
    const std::optional<std::string> numeric =
        numericAddressText("localhost:8448", ExchangeWait::UserInterface, 1000, state);
    EXPECT_EQ(numeric, std::optional<std::string>("127.0.0.1:8448"));
    EXPECT_EQ(ServerAddress::parse(QStringLiteral("localhost:2525"), 25).connectHost(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(ServerAddress::parse(QStringLiteral("mail.example"), 25).connectHost(), std::nullopt);
    {
        ScopedEnvironment noOverride("VIRELOOM_PC_ADDRESS", "");
        PcAddress::forgetCached();
        std::string pc;
        GetPcIpAddress(pc); // the PC's own name: from the hosts file, or an interface
        PcAddress::forgetCached();
    }
    for (const ResolverCall& call : resolverCalls())
        ADD_FAILURE() << "the resolver was asked for " << call.name;
}

// Without the guard a name that is in no hosts file goes to the resolver, always from a thread of
// its own: the caller's wait goes on, and on the user-interface thread its events keep turning.
TEST_F(NameLookupTest, ResolverNeverRunsOnTheCallersThread)
{
    ScopedEnvironment open("VIRELOOM_LOOPBACK_ONLY", "0");
    g_answerDelay = 50ms;
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(5);
    AddressState state = AddressState::Unknown;
    EXPECT_EQ(controllerTransactTo("unknown-controller", state, ExchangeWait::UserInterface), -1);
    EXPECT_EQ(state, AddressState::NotFound);
    EXPECT_GT(ticks, 0) << "the window's timers ran during the lookup";
    std::thread worker([&] {
        AddressState workerState = AddressState::Unknown;
        EXPECT_EQ(controllerTransactTo("other-controller", workerState, ExchangeWait::Worker), -1);
        // (A thread's id may be given again once it ended: only this thread's lookup is compared.)
        for (const ResolverCall& call : resolverCalls())
            EXPECT_TRUE(call.name != "other-controller" || call.thread != std::this_thread::get_id());
    });
    worker.join();
    g_answerDelay = 0ms;
    const std::vector<ResolverCall> calls = resolverCalls();
    ASSERT_EQ(calls.size(), 2u) << "one lookup per name: an unknown name ends the tries";
    for (const ResolverCall& call : calls)
        EXPECT_NE(call.thread, std::this_thread::get_id()) << call.name;
}
