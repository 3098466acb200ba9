#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <QString>

namespace vireloom {

/// \brief What a module's block of a status line is built from: a copy taken under the records lock.
struct ModuleStatus {
    std::array<QString, 16> variableNames;
    std::array<std::uint8_t, 32> configuration{};
    std::array<int, 16> values{};
};

/// \brief What a controller's status line is built from: a copy taken under the records lock.
struct ControllerStatus {
    QString name;
    QString addressText; ///< as entered
    int alarmState = 0;
    std::vector<ModuleStatus> modules;
};

} // namespace vireloom
