/*
 * Builds a controller's starting state from its description in a fixed order. Plain fields and the
 * log geometry come first, then the settings block and the modules, then the earlier log records,
 * and last the program. The order matters because the records are made by the same ControllerState
 * methods that log at run time, and these read the modules, the logged names and the log memory.
 */
#include "controllerbuilder.h"

#include "programloader.h"
#include "valuemodel.h"

#include <arpa/inet.h>

namespace vireloom::sim {

namespace {

SettingsBlock::Ip ipOf(const std::string &address)
{
    in_addr raw{};
    inet_pton(AF_INET, address.c_str(), &raw);
    const uint32_t host = ntohl(raw.s_addr);
    return {static_cast<uint8_t>(host >> 24), static_cast<uint8_t>(host >> 16), static_cast<uint8_t>(host >> 8),
            static_cast<uint8_t>(host)};
}

} // namespace

/*! \brief The state of the controller \a description, living at \a address, at \a wallTime. */
ControllerState ControllerBuilder::build(const ControllerDescription &description, const std::string &address,
                                         SimClock::TimePoint wallTime)
{
    ControllerState state;
    state.name = description.name;
    state.version = description.version;
    state.hid = description.hid;
    state.alarm = description.alarm;
    // The mask keeps the index within the eight entries of intervalMinutes: 9 would become 1.
    state.logInterval = description.logInterval & 0x07;
    state.loggedNames = description.loggedNames;
    state.loggedCount = static_cast<int>(description.loggedNames.size());
    // Interval logging starts from this moment; anything earlier comes from prefillLog alone.
    state.logCheckedUpTo = wallTime;
    // A parameter's name and value share one index. Entries from kParameters on are dropped.
    for (size_t i = 0; i < description.parameters.size() && i < ControllerState::kParameters; ++i) {
        state.programNames.push_back(description.parameters[i].first);
        state.parameters[i] = static_cast<int16_t>(description.parameters[i].second);
    }
    state.memory.setGeometry(description.logStart, description.logEnd);
    writeSettings(state, description, address);
    addModules(state, description, wallTime);
    prefillLog(state, description.prefillRecords, wallTime);
    state.plant = description.plant;
    state.busTimings = description.busTimings;
    state.runtime.lastScan = wallTime;
    ProgramLoader::load(state, description);
    return state;
}

void ControllerBuilder::addModules(ControllerState &state, const ControllerDescription &description,
                                   SimClock::TimePoint wallTime)
{
    for (const ModuleDescription &d : description.modules) {
        ModuleState m(d.type, d.revision, d.name, d.hid, d.version);
        m.present = d.present;
        // Surplus names are ignored, and points the description does not name keep what the
        // constructor gave them.
        for (size_t point = 0; point < d.pointNames.size() && point < m.names.size(); ++point)
            m.names[point] = d.pointNames[point];
        ValueModel::refresh(m, wallTime);
        (d.registered ? state.modules : state.unregistered).push_back(std::move(m));
    }
}

void ControllerBuilder::writeSettings(ControllerState &state, const ControllerDescription &description,
                                      const std::string &address)
{
    SettingsBlock &settings = state.settings;
    settings.setAddresses(ipOf(address), {127, 0, 0, 1}, {255, 0, 0, 0}, {127, 0, 0, 1});
    settings.setName(description.name);
    // The level is the index into the description's passwords: 0 read values, 1 write values, 2
    // log/program.
    for (int level = 0; level < 3; ++level)
        settings.setPassword(level, description.passwords[static_cast<size_t>(level)]);
    settings.setSecurity(description.security);
    state.storeSettings();
}

// Records as if the controller had been logging for a while before it was switched on here.
void ControllerBuilder::prefillLog(ControllerState &state, int records, SimClock::TimePoint wallTime)
{
    // Index 0 means "Stop" and has no minutes, so index 1 (5 minutes) stands in; it also keeps the
    // modulo below from dividing by zero.
    const int interval = ControllerState::intervalMinutes(state.logInterval == 0 ? 1 : state.logInterval);
    const auto last = std::chrono::floor<std::chrono::minutes>(wallTime);
    const auto newest = last - std::chrono::minutes(last.time_since_epoch().count() % interval);
    // Runs from oldest to newest. With 3 records, 15 minutes and a wall time of 10:37, newest is
    // 10:30 and the records are stamped 10:00, 10:15 and 10:30. Zero or fewer records write
    // nothing.
    for (int k = records - 1; k >= 0; --k) {
        const SimClock::TimePoint time = newest - std::chrono::minutes(static_cast<long>(k) * interval);
        state.refreshInputs(time);
        state.takeLogRecord(time);
    }
    // The loop leaves the inputs at the time of the last record, so they are read again for the
    // present.
    state.refreshInputs(wallTime);
}

} // namespace vireloom::sim
