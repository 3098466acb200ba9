/*
 * Builds and starts the small simulated network that the simulator tests talk to. The constructor
 * turns the fixed description into a Network, stops its clock, pins the inputs, scans each
 * controller once and only then starts the network. Requests go out through the client member,
 * addressed by controller index.
 */
#include "fixturenetwork.h"

#include "firmware.h"

using namespace vireloom::sim;

NetworkDescription FixtureNetwork::description(const std::string &gh1Program)
{
    NetworkDescription network;
    ControllerDescription gh1;
    gh1.name = "GH1";
    gh1.hid = 0x0012ABCD;
    gh1.version = "2.10";
    gh1.loggedNames = {"t1", "rh1"};
    gh1.parameters = {{"setpoint", 250}, {"band", 20}};
    gh1.programSource = gh1Program;
    ModuleDescription wren;
    wren.type = 3;
    wren.revision = 1;
    wren.name = "Wren1";
    wren.hid = 0x00001A2B;
    wren.version = "1.02";
    wren.pointNames = {"Alarm", "Fan1", "Fan2", "t1", "t2", "rh1"};
    ModuleDescription finch;
    finch.type = 4;
    finch.name = "Finch1";
    finch.hid = 0x0012ABCD;
    finch.version = "2.00";
    gh1.modules = {wren, finch};

    ControllerDescription gh2;
    gh2.name = "GH2";
    gh2.hid = 0x0012ABCE;
    ModuleDescription climate;
    climate.type = 1;
    climate.name = "Climate2";
    climate.hid = 0x00A10002;
    gh2.modules = {climate};
    network.controllers = {gh1, gh2};
    return network;
}

SimClock::TimePoint FixtureNetwork::startTime()
{
    using namespace std::chrono;
    return sys_days(year(2006) / April / 2) + hours(14) + minutes(5) + seconds(9);
}

FixtureNetwork::FixtureNetwork(NetworkOptions options, const std::string &gh1Program)
{
    // Replaces any stopped clock the caller put into the options, so the time is the same in each
    // test.
    options.stoppedClock = startTime();
    m_network = std::make_unique<Network>(description(gh1Program), options);
    for (int c = 0; c < m_network->controllerCount(); ++c) {
        m_network->withController(c, [](ControllerState &state) {
            // Points from outputs() up to points() are the inputs. Each is pinned to 200 plus its
            // index, so point 3 of a module with three outputs reads 203.
            for (ModuleState &m : state.modules)
                for (int point = m.outputs(); point < m.points(); ++point)
                    m.pinValue(point, static_cast<int16_t>(200 + point));
            // The scan follows the pinning so that a program works on the pinned values, and
            // precedes start() so that its result is there for the first request.
            Firmware(state).scan();
        });
    }
    m_network->start();
}

/*! \brief Sends \a text with its NUL to controller \a controller and returns the answer. */
std::optional<std::string> FixtureNetwork::ask(const std::string &text, int controller)
{
    return m_client.exchange(text, address(controller));
}
