// The network description file and the demo greenhouse.
#include "networkdescription.h"

#include <gtest/gtest.h>

#include <set>

using namespace vireloom::sim;

namespace {

TEST(DescriptionTest, ReadsEveryKey)
{
    const char *text = R"(# two houses
[network]
base = 127.0.0.20
port = 9000
[controller]
name = GH1            # the first
address = 127.0.0.40
port = 9100
hid = 0012abcd
version = 2.11
security = on
password.read = grow
password.write = water
password.log = harvest
alarm = 2
log.interval = 5
log.variables = AirTemp  AirRh
log.prefill = 12
log.area = 800 1000
parameter = setpoint 22
parameter = band -3
module = 3.1 Wren1 00001A2B 1.02
names = Alarm - Fan2
present = no
module = 7 Doors1 A70001
registered = no
[controller]
name = GH2
)";
    std::string error;
    const auto network = NetworkDescription::parse(text, error);
    ASSERT_TRUE(network) << error;
    EXPECT_EQ(network->baseAddress, "127.0.0.20");
    EXPECT_EQ(network->port, 9000);
    ASSERT_EQ(network->controllers.size(), 2u);
    const ControllerDescription &c = network->controllers[0];
    EXPECT_EQ(c.name, "GH1");
    EXPECT_EQ(c.address, "127.0.0.40");
    EXPECT_EQ(c.port, 9100);
    EXPECT_EQ(c.hid, 0x0012ABCDu);
    EXPECT_EQ(c.version, "2.11");
    EXPECT_TRUE(c.security);
    EXPECT_EQ(c.passwords, (std::array<std::string, 3>{"grow", "water", "harvest"}));
    EXPECT_EQ(c.alarm, 2);
    EXPECT_EQ(c.logInterval, 5);
    EXPECT_EQ(c.loggedNames, (std::vector<std::string>{"AirTemp", "AirRh"}));
    EXPECT_EQ(c.prefillRecords, 12);
    EXPECT_EQ(c.logStart, 0x800);
    EXPECT_EQ(c.logEnd, 0x1000);
    EXPECT_EQ(c.parameters, (std::vector<std::pair<std::string, int>>{{"setpoint", 22}, {"band", -3}}));
    ASSERT_EQ(c.modules.size(), 2u);
    EXPECT_EQ(c.modules[0].type, 3);
    EXPECT_EQ(c.modules[0].revision, 1);
    EXPECT_EQ(c.modules[0].name, "Wren1");
    EXPECT_EQ(c.modules[0].hid, 0x1A2Bu);
    EXPECT_EQ(c.modules[0].version, "1.02");
    EXPECT_EQ(c.modules[0].pointNames, (std::vector<std::string>{"Alarm", "", "Fan2"}));
    EXPECT_FALSE(c.modules[0].present);
    EXPECT_EQ(c.modules[1].revision, 0);
    EXPECT_FALSE(c.modules[1].registered);
    EXPECT_EQ(network->controllers[1].port, -1);
}

TEST(DescriptionTest, NamesTheFirstBadLine)
{
    const std::vector<std::pair<std::string, std::string>> table = {
        {"name = GH1\n", "line 1"},
        {"[controller]\ncolour = red\n", "line 2"},
        {"[controller]\nmodule = 8.0 Odd 1\n", "line 2"},
        {"[controller]\nmodule = 1.0 NoHid\n", "line 2"},
        {"[controller]\nmodule = 1.0 Bad ZZ\n", "line 2"},
        {"[controller]\nnames = a b\n", "line 2"},
        {"[controller]\nhid = xyz\n", "line 2"},
        {"[controller]\nsecurity = maybe\n", "line 2"},
        {"[network]\nport = 70000\n", "line 2"},
        {"[controller]\nlog.area = 200 1000\n", "line 2"},
        {"[controller]\nlog.area = 400\n", "line 2"},
        {"[controller]\n\njust words\n", "line 3"},
    };
    for (const auto &[text, where] : table) {
        std::string error;
        EXPECT_FALSE(NetworkDescription::parse(text, error)) << text;
        EXPECT_TRUE(error.starts_with(where)) << text << " -> " << error;
    }
}

TEST(DescriptionTest, DemoGreenhouseHasThreeControllersWithAMixOfTypes)
{
    const NetworkDescription demo = NetworkDescription::demo();
    ASSERT_EQ(demo.controllers.size(), 3u);
    EXPECT_EQ(demo.baseAddress, "127.0.0.2");
    EXPECT_EQ(demo.port, 8448);
    std::set<int> types;
    for (const ControllerDescription &c : demo.controllers) {
        EXPECT_LE(c.name.size(), 15u);
        for (const ModuleDescription &m : c.modules)
            types.insert(m.type);
    }
    EXPECT_EQ(types, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
}

} // namespace
