#pragma once

#include "bustimings.h"
#include "faults.h"
#include "logmemory.h"
#include "modulestate.h"
#include "plantcoupling.h"
#include "programruntime.h"
#include "settingsblock.h"
#include "simclock.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace vireloom::sim {

// Everything one simulated controller holds. Not locked by itself: the network guards it.
struct ControllerState {
    static constexpr int kCodePages = 16;
    static constexpr int kCodePageSize = 256;
    static constexpr int kParameters = 256;

    std::string name;
    std::string version = "2.10";
    uint32_t hid = 0;

    SettingsBlock settings;
    LogMemory memory;
    // Set by request 9: the controller's clock minus the simulator's wall clock.
    std::chrono::seconds clockOffset{0};
    int alarm = 0;

    uint8_t programFlags = 0;
    int programPages = 0;
    std::array<std::array<uint8_t, kCodePageSize>, kCodePages> code{};
    std::vector<std::string> programNames;
    std::array<int16_t, kParameters> parameters{};
    ProgramRuntime runtime;
    std::vector<PlantCoupling> plant;
    // The peek answers "<>" this many times after each parameter change.
    int peekNotReadyAfterChange = 0;
    int peekNotReadyLeft = 0;

    int logInterval = 0;         // index: 0 stop, 1 5 min ... 7 120 min
    int logFlagBits = 0;         // bits 3-6 as last written, kept for the read-back
    int loggedCount = 0;
    std::vector<std::string> loggedNames;
    // The last minute whose log boundary has been dealt with.
    SimClock::TimePoint logCheckedUpTo{};

    std::vector<ModuleState> modules;       // registered, module number = position + 1
    std::vector<ModuleState> unregistered;  // not registered: plugged in, or waiting to be plugged back
    BusTimings busTimings;
    // Until then the controller rescans its bus and answers nothing.
    std::chrono::steady_clock::time_point busyUntil{};
    Faults faults;

    SimClock::TimePoint wallTime(const SimClock &clock) const { return clock.now() + clockOffset; }
    ModuleState *module(long number);
    std::vector<const ModuleState *> detectedModules() const;
    bool isRescanning() const { return std::chrono::steady_clock::now() < busyUntil; }

    static int intervalMinutes(int index);
    int logFlags() const;
    int maxLoggedVariables() const;
    int16_t loggedValue(int variable) const;
    void takeLogRecord(SimClock::TimePoint time);
    void catchUpLog(SimClock::TimePoint time);
    void refreshInputs(SimClock::TimePoint time);
    void storeSettings() { memory.storeSettings(settings); }
    uint32_t pageSum(int page) const;
};

} // namespace vireloom::sim
