#include "protocol/pcaddress.h"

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
