#include "core/protocol/pcaddress.h"

#include "recordingnoticesink.h"
#include "scopedenvironment.h"

#include <gtest/gtest.h>

using namespace vireloom;
using namespace vireloom::test;

TEST(PcAddress, OverrideIsTakenAsGivenLoopbackIncluded)
{
    struct Case {
        const char* value;
        uint32_t address;
        const char* text;
    };
    const Case cases[] = {
        {"127.0.0.1", 0x7F000001u, "127.0.0.1"},
        {"10.1.2.3", 0x0A010203u, "10.1.2.3"},
        {"0.0.0.0", 0, ""},
    };
    for (const auto& c : cases) {
        ScopedEnvironment pc("VIRELOOM_PC_ADDRESS", c.value);
        std::string text = "stale";
        EXPECT_EQ(GetPcIpAddress(text), c.address) << c.value;
        EXPECT_EQ(text, c.text) << c.value;
    }
}

TEST(PcAddress, WithoutOverrideTheSystemsAddressIsNotLoopbackUnlessItIsAllThereIs)
{
    ::unsetenv("VIRELOOM_PC_ADDRESS");
    RecordingNoticeSink notices;
    // An address kept from an earlier call could otherwise answer in place of a fresh look at the
    // machine.
    PcAddress::forgetCached();
    std::string text;
    const uint32_t address = GetPcIpAddress(text);
    if (address == 0) {
        // Only a machine without any interface address ends here, after telling why.
        ASSERT_EQ(notices.events().size() + notices.boxes().size(), 1u);
        return;
    }
    EXPECT_FALSE(text.empty());
    std::string again;
    EXPECT_EQ(GetPcIpAddress(again), address);
    EXPECT_EQ(again, text);
}

TEST(PcAddress, HostNameAddressGivesWayToAnInterfaceOnlyWhenItIsLoopback)
{
    constexpr uint32_t lan = 0xC0A8010Au;      // 192.168.1.10
    constexpr uint32_t debian = 0x7F000101u;   // 127.0.1.1
    constexpr uint32_t loopback = 0x7F000001u; // 127.0.0.1
    constexpr uint32_t other = 0x0A000005u;    // 10.0.0.5
    const struct {
        const char* name;
        uint32_t hostName;
        uint32_t interfaceAddress;
        uint32_t chosen;
        uint32_t unusable;
    } cases[] = {
        {"host name on the LAN", lan, other, lan, 0},
        {"Debian's 127.0.1.1 with an interface", debian, other, other, 0},
        {"127.0.0.1 with an interface", loopback, other, other, 0},
        {"no host name address", 0, other, other, 0},
        {"127.0.1.1 and nothing else", debian, 0, debian, 0},
        {"127.0.0.1 and nothing else", loopback, 0, 0, loopback},
        {"broadcast and nothing else", 0xFFFFFFFFu, 0, 0, 0xFFFFFFFFu},
        {"nothing at all", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // No row expects 1, so choose has to write unusable itself, also when the result is 0.
        uint32_t unusable = 1;
        EXPECT_EQ(PcAddress::choose(c.hostName, c.interfaceAddress, unusable), c.chosen) << c.name;
        EXPECT_EQ(unusable, c.unusable) << c.name;
    }
}
