// The network description file and the demo greenhouse.
#include "network.h"
#include "networkdescription.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

using namespace vireloom::sim;

namespace {

// The first controller sets one key after another and the assertions read them back. The second
// sets only its name, so it shows what a controller holds when a key is left out.
TEST(DescriptionTest, ReadsEveryKey)
{
    // Order matters inside a controller: names, present and registered apply to the module line
    // above them. So "present = no" lands on Wren1 and "registered = no" on Doors1. The text after
    // # on the name line is dropped, which leaves just "GH1".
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
bus.rescan = 1500
bus.detect = 20
bus.lists = 30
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
    // Hids are hexadecimal without a prefix: 0012abcd is read as 0x0012ABCD.
    EXPECT_EQ(c.hid, 0x0012ABCDu);
    EXPECT_EQ(c.version, "2.11");
    EXPECT_TRUE(c.security);
    // The array order is read, write, log.
    EXPECT_EQ(c.passwords, (std::array<std::string, 3>{"grow", "water", "harvest"}));
    EXPECT_EQ(c.alarm, 2);
    EXPECT_EQ(c.logInterval, 5);
    // Two blanks between the names do not produce an empty entry.
    EXPECT_EQ(c.loggedNames, (std::vector<std::string>{"AirTemp", "AirRh"}));
    EXPECT_EQ(c.prefillRecords, 12);
    // The log area is hexadecimal too: 800 becomes 0x800, which is 2048, while log.prefill above
    // it is decimal.
    EXPECT_EQ(c.logStart, 0x800);
    EXPECT_EQ(c.logEnd, 0x1000);
    EXPECT_EQ(c.parameters, (std::vector<std::pair<std::string, int>>{{"setpoint", 22}, {"band", -3}}));
    ASSERT_EQ(c.modules.size(), 2u);
    // "3.1" splits at the point into type 3 and revision 1; the plain "7" of the second module
    // leaves the revision at 0.
    EXPECT_EQ(c.modules[0].type, 3);
    EXPECT_EQ(c.modules[0].revision, 1);
    EXPECT_EQ(c.modules[0].name, "Wren1");
    EXPECT_EQ(c.modules[0].hid, 0x1A2Bu);
    EXPECT_EQ(c.modules[0].version, "1.02");
    // A "-" holds its place as an empty name, so Fan2 stays at index 2.
    EXPECT_EQ(c.modules[0].pointNames, (std::vector<std::string>{"Alarm", "", "Fan2"}));
    EXPECT_FALSE(c.modules[0].present);
    EXPECT_EQ(c.modules[1].revision, 0);
    EXPECT_FALSE(c.modules[1].registered);
    EXPECT_EQ(c.busTimings.rescan, std::chrono::milliseconds(1500));
    EXPECT_EQ(c.busTimings.detect, std::chrono::milliseconds(20));
    EXPECT_EQ(c.busTimings.lists, std::chrono::milliseconds(30));
    // An unset timing is nullopt, which keeps it apart from a real 0.
    EXPECT_EQ(network->controllers[1].busTimings.rescan, std::nullopt);
    // The network's port 9000 is not copied into a controller that names none; -1 marks that here.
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
        {"[controller]\nprogram.image = 51 43 0\n", "line 2"},
        {"[controller]\nprogram.image = 51 4G\n", "line 2"},
        {"[controller]\nprogram.file = /nonexistent/program.qpf\n", "line 2"},
        {"[controller]\nplant = T1\n", "line 2"},
        {"[controller]\nbus.rescan = -5\n", "line 2"},
        {"[controller]\nbus.later = 5\n", "line 2"},
        {"[controller]\nplant = T1 Heater warm\n", "line 2"},
        {"[controller]\nname = GH1\nprogram = var a;\nprogram = a = b;\n", "program of GH1: \"b\" is not declared (program line 2)"},
    };
    for (const auto &[text, where] : table) {
        std::string error;
        EXPECT_FALSE(NetworkDescription::parse(text, error)) << text;
        // Only the start is compared, so the wording after the line number may change freely.
        EXPECT_TRUE(error.starts_with(where)) << text << " -> " << error;
    }
}

TEST(DescriptionTest, ProgramsComeAsLinesAFileOrAnImage)
{
    const std::string directory = std::getenv("VIRELOOM_TEST_LOG_DIR");
    // The unnamed stream closes at the end of the statement, so the file is complete on disk
    // before load() reads it. The next statement relies on the same.
    std::ofstream(directory + "/heating.qpf") << "input T1;\r\noutput Heater;\r\nvar set = 20;\r\nHeater = T1 < set;\r\n";
    // A names its program line by line, B through a file given without a directory and expected
    // beside houses.sim, and C as hexadecimal bytes.
    std::ofstream(directory + "/houses.sim") << "[controller]\nname = A\nprogram = output Fan;\nprogram = Fan = 1;\n"
                                                "plant = T1 Fan -3\nplant = T2 Fan\n"
                                                "[controller]\nname = B\nprogram.file = heating.qpf\n"
                                                "[controller]\nname = C\nprogram.image = 5143 01 000000 00\n";
    std::string error;
    const auto network = NetworkDescription::load(directory + "/houses.sim", error);
    ASSERT_TRUE(network) << error;
    // Only the first "=" separates key from value, so "program = Fan = 1;" keeps "Fan = 1;". Each
    // program line gets a line feed at its end.
    EXPECT_EQ(network->controllers[0].programSource, "output Fan;\nFan = 1;\n");
    ASSERT_EQ(network->controllers[0].plant.size(), 2u);
    EXPECT_EQ(network->controllers[0].plant[0].tenthsPerScan, -3);
    // The second plant line gives no rate, so the default of 2 tenths per scan applies.
    EXPECT_EQ(network->controllers[0].plant[1].tenthsPerScan, 2);
    EXPECT_EQ(network->controllers[0].plant[1].output, "Fan");
    EXPECT_NE(network->controllers[1].programSource.find("Heater = T1 < set;"), std::string::npos);
    // Blanks in the image text only group digits: "5143 01 000000 00" is seven bytes.
    EXPECT_EQ(network->controllers[2].programImage, (std::vector<uint8_t>{0x51, 0x43, 1, 0, 0, 0, 0}));
}

// A preloaded program runs from the start with its variables; an image that fails
// verification is held but stays stopped.
TEST(DescriptionTest, APreloadedProgramRunsUnlessItFailsVerification)
{
    NetworkDescription description;
    ControllerDescription good;
    good.name = "Good";
    good.programSource = "var setpoint = 22, band = 2;";
    // "band" replaces the source's 2 with 5. "unknown" matches no variable and must leave the two
    // names and their values alone.
    good.parameters = {{"band", 5}, {"unknown", 9}};
    ControllerDescription bad;
    bad.name = "Bad";
    bad.programImage = {0x51, 0x43, 1, 0, 0, 0, 0x13, 0x00};
    bad.parameters = {{"p", 7}};
    description.controllers = {good, bad};
    Network network(description);
    network.withController(0, [](ControllerState &s) {
        EXPECT_EQ(s.programFlags & 1, 1);
        EXPECT_EQ(s.programPages, 1);
        EXPECT_EQ(s.programNames, (std::vector<std::string>{"setpoint", "band"}));
        EXPECT_EQ(s.parameters[0], 22);
        EXPECT_EQ(s.parameters[1], 5);
    });
    network.withController(1, [](ControllerState &s) {
        // Bit 0 of programFlags tells whether the program runs. The refused image still occupies
        // its page and can be read back, but nothing is loaded from it, so the only name comes
        // from the parameter.
        EXPECT_EQ(s.programFlags & 1, 0);
        EXPECT_EQ(s.programPages, 1);
        EXPECT_EQ(s.code[0][6], 0x13);
        EXPECT_FALSE(s.runtime.loaded);
        EXPECT_EQ(s.programNames, std::vector<std::string>{"p"});
    });
}

TEST(DescriptionTest, DemoGreenhouseHasThreeControllersWithAMixOfTypes)
{
    const NetworkDescription demo = NetworkDescription::demo();
    ASSERT_EQ(demo.controllers.size(), 3u);
    EXPECT_EQ(demo.baseAddress, "127.0.0.2");
    EXPECT_EQ(demo.port, 8448);
    // A set counts a repeated type once, so the comparison below demands that each type from 1 to
    // 7 occurs and that no other does.
    std::set<int> types;
    for (const ControllerDescription &c : demo.controllers) {
        EXPECT_LE(c.name.size(), 15u);
        for (const ModuleDescription &m : c.modules)
            types.insert(m.type);
    }
    EXPECT_EQ(types, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
}

} // namespace
