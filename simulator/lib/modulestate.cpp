#include "modulestate.h"

namespace vireloom::sim {

namespace {

constexpr uint8_t kDefaultOnBit = 0x02;
constexpr uint16_t kLeaveUnchanged = 0x8001;

} // namespace

ModuleState::ModuleState(int moduleType, int moduleRevision, std::string moduleName, uint32_t moduleHid,
                         std::string moduleVersion)
    : type(moduleType), revision(moduleRevision), name(std::move(moduleName)), hid(moduleHid),
      version(std::move(moduleVersion)), config(kind().factoryConfig())
{
    restart();
}

/*! \brief What request 64 does: outputs back to their power-up state; the rest is kept. */
void ModuleState::restart()
{
    for (int point = 0; point < outputs(); ++point)
        values[point] = (config[point] & kDefaultOnBit) ? 1 : 0;
}

/*! \brief What request 65 does: factory configuration and name, no variable names, restart. */
void ModuleState::factoryReset()
{
    config = kind().factoryConfig();
    name = kind().factoryName();
    names.fill({});
    restart();
}

/*! \brief One output written by request 84: 0x8001 leaves it, 0 is off, anything else on. */
void ModuleState::writeOutput(int point, uint16_t value)
{
    if (!isOutput(point) || value == kLeaveUnchanged)
        return;
    // The controller reports "on" as the value it was given (-1 from most plug-ins, 1 from type 1).
    values[point] = static_cast<int16_t>(value);
}

/*! \brief After a fresh reading or a reset, a module with the busy knob takes its time. */
void ModuleState::startBusySpell()
{
    if (faults.busyAfterRefresh.count() > 0)
        busyUntil = std::chrono::steady_clock::now() + faults.busyAfterRefresh;
}

/*! \brief Holds point \a point at \a value until unpinned by a test. */
void ModuleState::pinValue(int point, int16_t value)
{
    if (point < 0 || point >= ModuleType::kPoints)
        return;
    values[point] = value;
    pinned[point] = true;
}

} // namespace vireloom::sim
