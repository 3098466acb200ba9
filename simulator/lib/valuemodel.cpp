#include "valuemodel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vireloom::sim {

namespace {

constexpr uint8_t kUsedBit = 0x01;
constexpr uint8_t kRawBit = 0x02;
constexpr uint8_t kFahrenheitBit = 0x04;
constexpr uint8_t kFilterOffBit = 0x04;
constexpr int kSoilOffsetByte = 10;
constexpr int kSoilSlopeByte = 14;
constexpr double kDay = 86400.0;

double wave(long long seconds, double period, double phase)
{
    return std::sin(2.0 * std::numbers::pi * static_cast<double>(seconds) / period + phase);
}

int temperature(uint8_t config, long long t, double phase)
{
    const double celsius = 20.0 + 4.0 * wave(t, kDay, phase) + 0.5 * wave(t, 600.0, phase);
    const double shown = (config & kFahrenheitBit) ? celsius * 9.0 / 5.0 + 32.0 : celsius;
    return static_cast<int>(std::lround(shown));
}

int humidity(long long t, double phase)
{
    return std::clamp(static_cast<int>(std::lround(65.0 - 15.0 * wave(t, kDay, phase))), 0, 100);
}

int analog(long long t, double phase)
{
    return std::clamp(static_cast<int>(std::lround(50.0 + 20.0 * wave(t, 3600.0, phase))), 0, 100);
}

int digital(long long t, int point)
{
    return static_cast<int>((t / 900 + point) % 2);
}

// Raw readings stay where the default calibration (offset 12, slope 28) gives 1 to 10.
int soil(const ModuleState &module, int point, long long t, double phase)
{
    int raw = static_cast<int>(std::lround(196.0 + 120.0 * wave(t, 7200.0, phase)));
    const uint8_t config = module.config[point];
    if (config & kFilterOffBit)
        raw += static_cast<int>(t % 7) - 3;
    if (config & kRawBit)
        return std::clamp(raw, 0, 4095);
    const int sensor = point - 5;
    const int offset = static_cast<int8_t>(module.config[kSoilOffsetByte + sensor]);
    int slope = static_cast<int8_t>(module.config[kSoilSlopeByte + sensor]);
    if (slope == 0)
        slope = 1;
    return offset - raw / slope;
}

// A sensor error stays an error, whatever the plant does.
int16_t withOffset(int16_t reading, int16_t offset)
{
    if (reading == ModuleState::kError || offset == 0)
        return reading;
    return static_cast<int16_t>(std::clamp(reading + offset, -32767, 32767));
}

} // namespace

/*! \brief Takes a fresh reading of every input of \a module that no test has pinned. */
void ValueModel::refresh(ModuleState &module, SimClock::TimePoint time)
{
    for (int point = module.outputs(); point < ModuleType::kPoints; ++point) {
        if (!module.pinned[point])
            module.values[point] = withOffset(reading(module, point, time), module.plantOffset[point]);
    }
}

/*! \brief What input \a point reads at \a time; 0 beyond the type, an error when not in use. */
int16_t ValueModel::reading(const ModuleState &module, int point, SimClock::TimePoint time)
{
    const PointKind kind = module.kind().kind(point);
    if (kind == PointKind::Unused)
        return 0;
    if (!(module.config[point] & kUsedBit))
        return ModuleState::kError;
    const long long t = time.time_since_epoch().count();
    // Each module gets its own phase from its HID, so no two modules read alike.
    const int seed = static_cast<int>(module.hid % 97);
    const double phase = 0.7 * seed + 0.3 * point;
    switch (kind) {
    case PointKind::Temperature:
        return static_cast<int16_t>(temperature(module.config[point], t, phase));
    case PointKind::Humidity:
        return static_cast<int16_t>(humidity(t, phase));
    case PointKind::Analog:
        return static_cast<int16_t>(analog(t, phase));
    case PointKind::DigitalInput:
        return static_cast<int16_t>(digital(t, point + seed));
    case PointKind::SoilMoisture:
        return static_cast<int16_t>(soil(module, point, t, phase));
    default:
        return module.values[point];
    }
}

} // namespace vireloom::sim
