#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vireloom::sim {

enum class PointKind { Unused, Beeper, Relay, Temperature, Humidity, Analog, DigitalInput, SoilMoisture };

// The fixed make-up of one I/O module type: its points (outputs first, beeper at point 0) and
// the configuration it leaves the factory with.
class ModuleType {
public:
    static constexpr int kPoints = 16;
    static constexpr int kConfigBytes = 32;

    static const ModuleType &forType(int type);

    int outputs() const { return m_outputs; }
    int inputs() const { return m_inputs; }
    int points() const { return m_outputs + m_inputs; }
    PointKind kind(int point) const;
    const std::string &factoryName() const { return m_factoryName; }
    std::array<uint8_t, kConfigBytes> factoryConfig() const;

private:
    ModuleType(std::string factoryName, std::array<PointKind, kPoints> kinds);

    std::string m_factoryName;
    std::array<PointKind, kPoints> m_kinds;
    int m_outputs = 0;
    int m_inputs = 0;
};

} // namespace vireloom::sim
