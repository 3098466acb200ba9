// vireloom-sim as a program: what tests that run it as a child process rely on.
#include "simclient.h"
#include "simprocess.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace std::string_literals;

namespace {

// Splits at runs of white space, so there are no empty words. An empty line gives an empty vector,
// which the size checks of the callers turn into a failure before any word is indexed.
std::vector<std::string> words(const std::string &line)
{
    std::istringstream stream(line);
    std::vector<std::string> result;
    for (std::string word; stream >> word;)
        result.push_back(word);
    return result;
}

TEST(ProgramTest, HelpDocumentsTheFlagsAndTheDescriptionFile)
{
    SimProcess sim({VIRELOOM_SIM_PATH, "--help"});
    const std::string help = sim.readAll();
    EXPECT_EQ(sim.wait(), 0);
    for (const char *item : {"--file", "--port", "--controllers", "--broadcast", "--strict", "--discovery-port",
                             "[controller]", "module =", "names =", "log.interval", "password.read", "8448"})
        EXPECT_NE(help.find(item), std::string::npos) << item;
}

TEST(ProgramTest, ServesTheDescribedNetworkAndPrintsEachRequest)
{
    // VIRELOOM_TEST_LOG_DIR has to be set and name a writable folder before the test runs.
    const std::string path = std::string(std::getenv("VIRELOOM_TEST_LOG_DIR")) + "/two.sim";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the program reads it. The second controller has no address of its own and gets
    // the base address plus its index, 127.0.0.31.
    std::ofstream(path) << "[network]\nbase = 127.0.0.30\n[controller]\nname = North\nmodule = 7.0 Doors 1\n"
                           "[controller]\nname = South\n";
    SimProcess sim({VIRELOOM_SIM_PATH, "--file", path, "--port", "0"});
    // The program prints one line per controller, in order, before "ready". The third word is the
    // name and the fourth the address with the port actually bound, which is the only way to learn
    // it after "--port 0".
    const auto north = words(sim.readLine().value_or(""));
    const auto south = words(sim.readLine().value_or(""));
    ASSERT_EQ(north.size(), 4u);
    ASSERT_EQ(south.size(), 4u);
    EXPECT_EQ(north[2], "North");
    EXPECT_TRUE(north[3].starts_with("127.0.0.30:"));
    EXPECT_TRUE(south[3].starts_with("127.0.0.31:"));
    EXPECT_EQ(sim.readLine(), "ready");

    SimClient client;
    // The module's id, given as 1 in the file, is reported with eight digits.
    EXPECT_EQ(client.exchange("<17>", north[3]), "<Doors 7.0 00000001 8 1 1.00>\0"s);
    // The line starts with the controller's index, and the closing NUL of the datagram is printed
    // as the four characters \x00.
    EXPECT_EQ(sim.readLine(), "0 <17>\\x00");
    EXPECT_EQ(sim.terminate(), 0);
}

TEST(ProgramTest, SetFlagsChangeSingleControllersOfTheNetwork)
{
    // The number before the dot is the controller's index counted from 0, so "1." means the second
    // of the two.
    SimProcess sim({VIRELOOM_SIM_PATH, "--controllers", "2", "--port", "0", "--quiet", "--set", "1.name=South",
                    "--set", "1.hid=00ABCDEF", "--set", "1.version=3.01", "--set", "1.alarm=1"});
    // This is the first controller's line; it is read just to get to the second one.
    sim.readLine();
    const auto second = words(sim.readLine().value_or(""));
    ASSERT_EQ(second.size(), 4u);
    EXPECT_EQ(sim.readLine(), "ready");
    SimClient client;
    EXPECT_EQ(client.exchange("<16>", second[3]), "Name : South\r\nVersion : 3.01\r\nHID : 00ABCDEF\r\n\0"s);
    EXPECT_EQ(client.exchange("<24 1>", second[3]), "<1>\0"s);
    EXPECT_EQ(sim.terminate(), 0);
}

// The grower's hands from outside the process: a module plugged in through standard input.
TEST(ProgramTest, CommandsOnStandardInputPlugModulesInAndOut)
{
    SimProcess sim({VIRELOOM_SIM_PATH, "--controllers", "1", "--port", "0", "--set", "0.bus.rescan=50"});
    const auto house = words(sim.readLine().value_or(""));
    ASSERT_EQ(house.size(), 4u);
    EXPECT_EQ(sim.readLine(), "ready");
    sim.writeLine("add 0 7.0 Doors9 00A70009 1.10");
    // Request lines go to the same output, so the test looks for the next line with this beginning
    // instead of taking the very next line.
    EXPECT_EQ(sim.readLineStartingWith("bus "), "bus 0 added 00A70009");
    SimClient client;
    // The first list has the new module and the second does not: being on the bus does not yet put
    // a module among those the controller works with.
    EXPECT_EQ(client.exchange("<20>", house[3]), "<00E10001 00E40001 00A70009><00E10001 00E40001>\0"s);
    sim.writeLine("unplug 0 00E10001");
    EXPECT_EQ(sim.readLineStartingWith("bus "), "bus 0 unplugged 00E10001");
    EXPECT_EQ(client.exchange("<19>", house[3]), "<OK>\0"s);
    // After <19> the working list matches the bus: Doors9 has come in and the unplugged 00E10001
    // is gone.
    EXPECT_EQ(client.exchange("<17>", house[3]), "<Relays1 4.0 00E40001 4 5 1.04><Doors9 7.0 00A70009 8 1 1.10>\0"s);
    // "plug" puts back a module the controller already knows; a new one needs "add" with its type
    // and name. The error does not end the program, which still exits with 0 below.
    sim.writeLine("plug 0 00E10009");
    EXPECT_EQ(sim.readLineStartingWith("error"), "error: controller 0 has no module 00E10009");
    EXPECT_EQ(sim.terminate(), 0);
}

TEST(ProgramTest, RefusesBadFlagsAndNonLoopbackAddresses)
{
    for (const std::vector<std::string> &arguments :
         {std::vector<std::string>{VIRELOOM_SIM_PATH, "--bogus"},
          std::vector<std::string>{VIRELOOM_SIM_PATH, "--base", "192.168.0.10"},
          std::vector<std::string>{VIRELOOM_SIM_PATH, "--file", "/nonexistent/description"},
          std::vector<std::string>{VIRELOOM_SIM_PATH, "--set", "3.name=North"},
          std::vector<std::string>{VIRELOOM_SIM_PATH, "--set", "0.colour=red"},
          std::vector<std::string>{VIRELOOM_SIM_PATH, "--set", "name=North"},
          std::vector<std::string>{VIRELOOM_SIM_PATH, "--set", "0.program=heater = 1;"}}) {
        // Free ports, so that a wrongly accepted line cannot take the real controllers' port.
        std::vector<std::string> withFreePorts = arguments;
        withFreePorts.insert(withFreePorts.end(), {"--port", "0"});
        SimProcess sim(withFreePorts);
        // An accepted command line would keep the program serving, so its ending by itself with a
        // non-zero status is what shows the refusal.
        EXPECT_NE(sim.wait(), 0) << arguments[1];
    }
}

} // namespace
