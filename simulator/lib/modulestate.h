#pragma once

#include "faults.h"
#include "moduletype.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

namespace vireloom::sim {

// One I/O module as the controller holds it. Point values are signed 16-bit in display units;
// -32768 (0x8000) stands for a sensor error.
struct ModuleState {
    static constexpr int16_t kError = -32768;

    int type = 1;
    int revision = 0;
    std::string name;
    uint32_t hid = 0;
    std::string version = "1.00";
    bool present = true;
    std::array<uint8_t, ModuleType::kConfigBytes> config{};
    std::array<int16_t, ModuleType::kPoints> values{};
    std::array<std::string, ModuleType::kPoints> names{};
    // A pinned input keeps the value a test gave it instead of following the value model.
    std::array<bool, ModuleType::kPoints> pinned{};
    // What the plant adds to the value model's reading: a heated room runs warmer.
    std::array<int16_t, ModuleType::kPoints> plantOffset{};
    Faults faults;
    std::chrono::steady_clock::time_point busyUntil{};

    ModuleState() = default;
    ModuleState(int type, int revision, std::string name, uint32_t hid, std::string version);

    const ModuleType &kind() const { return ModuleType::forType(type); }
    int outputs() const { return kind().outputs(); }
    int inputs() const { return kind().inputs(); }
    int points() const { return kind().points(); }
    bool isOutput(int point) const { return point >= 0 && point < outputs(); }

    void restart();
    void factoryReset();
    void writeOutput(int point, uint16_t value);
    void pinValue(int point, int16_t value);
    void startBusySpell();
    bool isBusy() const { return std::chrono::steady_clock::now() < busyUntil; }
};

} // namespace vireloom::sim
