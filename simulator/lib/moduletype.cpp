#include "moduletype.h"

#include <algorithm>

namespace vireloom::sim {

namespace {

constexpr auto B = PointKind::Beeper;
constexpr auto R = PointKind::Relay;
constexpr auto T = PointKind::Temperature;
constexpr auto H = PointKind::Humidity;
constexpr auto A = PointKind::Analog;
constexpr auto D = PointKind::DigitalInput;
constexpr auto S = PointKind::SoilMoisture;
constexpr auto U = PointKind::Unused;

// Soil sensors leave the factory with offset 12 and slope 28 (bytes 10-13 and 14-17 of type 5).
constexpr int kSoilOffsetByte = 10;
constexpr int kSoilSlopeByte = 14;
constexpr uint8_t kSoilOffset = 12;
constexpr uint8_t kSoilSlope = 28;

bool isOutput(PointKind kind)
{
    return kind == PointKind::Beeper || kind == PointKind::Relay;
}

} // namespace

ModuleType::ModuleType(std::string factoryName, std::array<PointKind, kPoints> kinds)
    : m_factoryName(std::move(factoryName)), m_kinds(kinds)
{
    m_outputs = static_cast<int>(std::count_if(kinds.begin(), kinds.end(), isOutput));
    m_inputs = static_cast<int>(std::count_if(kinds.begin(), kinds.end(),
        [](PointKind kind) { return kind != PointKind::Unused && !isOutput(kind); }));
}

/*! \brief The table of type \a type (1 to 7); other numbers get a module without points. */
const ModuleType &ModuleType::forType(int type)
{
    static const std::array<ModuleType, 8> types = {
        ModuleType("Module", {U, U, U, U, U, U, U, U, U, U, U, U, U, U, U, U}),
        ModuleType("Climate", {B, R, R, T, T, H, H, U, U, U, U, U, U, U, U, U}),
        ModuleType("ClimateIn", {B, R, R, T, T, H, H, D, D, U, U, U, U, U, U, U}),
        ModuleType("Combo", {B, R, R, T, T, H, H, A, D, D, U, U, U, U, U, U}),
        ModuleType("Relay4", {B, R, R, R, R, T, T, H, A, U, U, U, U, U, U, U}),
        ModuleType("Soil4", {B, T, T, H, A, S, S, S, S, U, U, U, U, U, U, U}),
        ModuleType("Sense4", {B, T, T, H, A, D, D, D, D, U, U, U, U, U, U, U}),
        ModuleType("Input8", {B, D, D, D, D, D, D, D, D, U, U, U, U, U, U, U}),
    };
    return types[type >= 1 && type <= 7 ? type : 0];
}

/*! \brief The kind of point \a point; Unused outside 0..15. */
PointKind ModuleType::kind(int point) const
{
    return point >= 0 && point < kPoints ? m_kinds[point] : PointKind::Unused;
}

/*! \brief Every point of the type in use, Celsius, soil sensors with the default calibration. */
std::array<uint8_t, ModuleType::kConfigBytes> ModuleType::factoryConfig() const
{
    std::array<uint8_t, kConfigBytes> config{};
    for (int point = 0; point < points(); ++point)
        config[point] = 1;
    if (std::find(m_kinds.begin(), m_kinds.end(), PointKind::SoilMoisture) != m_kinds.end()) {
        std::fill_n(config.begin() + kSoilOffsetByte, 4, kSoilOffset);
        std::fill_n(config.begin() + kSoilSlopeByte, 4, kSoilSlope);
    }
    return config;
}

} // namespace vireloom::sim
