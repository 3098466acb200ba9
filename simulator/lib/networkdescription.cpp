#include "networkdescription.h"

#include "descriptionparser.h"

#include <fstream>
#include <sstream>

namespace vireloom::sim {

namespace {

ModuleDescription module(int type, int revision, std::string name, uint32_t hid, std::vector<std::string> names)
{
    ModuleDescription m;
    m.type = type;
    m.revision = revision;
    m.name = std::move(name);
    m.hid = hid;
    m.version = "1.0" + std::to_string(type);
    m.pointNames = std::move(names);
    return m;
}

// Heating with a band below the setpoint, the roof vent open well above it, mist on dry air.
constexpr const char *kPropagationProgram = R"(// Propagation house
input AirTemp, AirRh;
output Heater, VentUp, Mist1;
var setpoint = 22, band = 2, mistOn = 75, ventAbove = 3, heatStarts;

if (AirTemp < setpoint - band) {
    if (!Heater) heatStarts = heatStarts + 1;
    Heater = 1;
} else if (AirTemp > setpoint) {
    Heater = 0;
}
VentUp = AirTemp > setpoint + ventAbove;
Mist1 = AirRh < mistOn && !Heater;
)";

// Heating as above; the fan runs when the house is too warm and it is not raining.
constexpr const char *kProductionProgram = R"(// Production house
input GhTemp, GhRh, Rain;
output Heat, Fan;
var setpoint = 24, band = 3;

if (GhTemp < setpoint - band) Heat = 1;
else if (GhTemp > setpoint) Heat = 0;
Fan = GhTemp > setpoint + band && !Rain;
)";

// Cooling by the fan above the set temperature with a band, fog on dry air.
constexpr const char *kRootingProgram = R"(// Rooting house
input Temp3, Rh3;
output Fan3, Fog;
var rootSet = 21, fanAbove = 2, fogBelow = 60;

if (Temp3 > rootSet + fanAbove) Fan3 = 1;
else if (Temp3 < rootSet) Fan3 = 0;
Fog = Rh3 < fogBelow;
)";

ControllerDescription propagationHouse()
{
    ControllerDescription c;
    c.name = "Propagation";
    c.hid = 0x00C0FFEE;
    c.logInterval = 1;
    c.loggedNames = {"AirTemp", "AirRh", "Soil1"};
    c.prefillRecords = 48;
    c.programSource = kPropagationProgram;
    c.plant = {{"AirTemp", "Heater", 2, 0}};
    c.modules = {
        module(1, 0, "Climate1", 0x00A10001, {"Horn", "Fan1", "Mist1", "AirTemp", "LeafTemp", "AirRh", "Rh2"}),
        module(4, 0, "Vents1", 0x00A40001, {"Bell", "VentUp", "VentDown", "Heater", "Shade", "PipeTemp", "RoofTemp", "RoofRh", "Light"}),
        module(5, 0, "Soil1", 0x00A50001, {"Chime", "BedTemp", "PotTemp", "BedRh", "Flow", "Soil1", "Soil2", "Soil3", "Soil4"}),
    };
    return c;
}

ControllerDescription productionHouse()
{
    ControllerDescription c;
    c.name = "Production";
    c.hid = 0x00C0FFF0;
    c.security = true;
    c.passwords = {"grow", "water", "harvest"};
    c.logInterval = 3;
    c.loggedNames = {"GhTemp", "GhRh"};
    c.prefillRecords = 24;
    c.programSource = kProductionProgram;
    c.plant = {{"GhTemp", "Heat", 2, 0}};
    c.modules = {
        module(3, 1, "Combo1", 0x00A30001, {"Siren", "Fan", "Heat", "GhTemp", "OutTemp", "GhRh", "OutRh", "Co2", "Door", "Rain"}),
        module(2, 0, "Climate2", 0x00A20001, {"Buzz", "Pump", "Valve", "TankTemp", "PipeTemp2", "TankRh", "Rh4", "Float", "Estop"}),
        module(7, 0, "Doors1", 0x00A70001, {"Tone", "Door1", "Door2", "Door3", "Door4", "Gate1", "Gate2", "Hatch1", "Hatch2"}),
    };
    return c;
}

ControllerDescription rootingHouse()
{
    ControllerDescription c;
    c.name = "Rooting";
    c.hid = 0x00C0FFF2;
    c.logInterval = 2;
    c.loggedNames = {"RootTemp"};
    c.programSource = kRootingProgram;
    c.plant = {{"Temp3", "Fan3", -2, 0}};
    c.modules = {
        module(6, 0, "Roots1", 0x00A60001, {"Ping", "RootTemp", "RootTemp2", "RootRh", "Ec", "Tray1", "Tray2", "Tray3", "Tray4"}),
        module(1, 0, "Climate3", 0x00A10002, {"Alert", "Fan3", "Fog", "Temp3", "Temp4", "Rh3", "Rh5"}),
    };
    return c;
}

} // namespace

/*! \brief The demo greenhouse: three houses with a realistic mix of module types, each running its program. */
NetworkDescription NetworkDescription::demo()
{
    NetworkDescription network;
    network.controllers = {propagationHouse(), productionHouse(), rootingHouse()};
    return network;
}

/*! \brief \a count controllers "GH1", "GH2"... each with one climate and one relay module. */
NetworkDescription NetworkDescription::generated(int count)
{
    NetworkDescription network;
    for (int i = 0; i < count; ++i) {
        const auto n = static_cast<uint32_t>(i + 1);
        ControllerDescription c;
        c.name = "GH" + std::to_string(n);
        c.hid = 0x00D00000 + n;
        c.modules = {module(1, 0, "Climate" + std::to_string(n), 0x00E10000 + n, {}),
                     module(4, 0, "Relays" + std::to_string(n), 0x00E40000 + n, {})};
        network.controllers.push_back(std::move(c));
    }
    return network;
}

/*! \brief Reads the description file format; nullopt with \a error on the first bad line. */
std::optional<NetworkDescription> NetworkDescription::parse(std::string_view text, std::string &error)
{
    return DescriptionParser().parse(text, error);
}

/*! \brief Reads the description file at \a path. */
std::optional<NetworkDescription> NetworkDescription::load(const std::string &path, std::string &error)
{
    std::ifstream file(path);
    if (!file) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    const size_t slash = path.rfind('/');
    return DescriptionParser(slash == std::string::npos ? std::string() : path.substr(0, slash))
        .parse(text.str(), error);
}

} // namespace vireloom::sim
