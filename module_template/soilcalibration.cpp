/*
 * Keeps one sensor's calibration as two linked pairs, slope with offset and low with high, and
 * computes moisture from them by integer division. The private methods derive one pair from the
 * other, and m_mode decides which pair applyNewValues writes before it rederives the other. m_raw
 * is set only at construction and anchors the later recalculations of moisture.
 */
#include "soilcalibration.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vireloom {
namespace {

// Typed parameters are taken as typed, so products are formed in 64 bits and brought back.
int toInt(std::int64_t value)
{
    // Saturates at the limits of int, where a plain cast would drop the high bits.
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

int divisor(int slope)
{
    return slope == 0 ? 1 : slope;
}

}  // namespace

SoilCalibration::SoilCalibration(int reading, int offset, int slope, bool convert, bool filter)
    : m_slope(slope), m_offset(offset), m_convert(convert), m_filter(filter)
{
    if (convert) {
        // Inverts moistureOf: with offset 12 and slope 28, a reading of 5 gives raw (12 - 5) * 28
        // = 196, and 12 - 196 / 28 is 5 again.
        m_raw = toInt(static_cast<std::int64_t>(offset - reading) * slope);
        m_moisture = reading;
    } else {
        m_raw = reading;
        m_moisture = moistureOf(reading, offset, slope);
    }
    rangeFromSlopeOffset();
    m_sensitivity = kDefaultSlope - m_slope;
}

int SoilCalibration::moistureOf(int raw, int offset, int slope)
{
    return offset - raw / divisor(slope);
}

void SoilCalibration::rangeFromSlopeOffset()
{
    // Low is the raw value that reads 10 and high the one that reads 0: slope 28 and offset 12
    // give 56..336.
    m_low = std::max(0, toInt(static_cast<std::int64_t>(m_slope) * (static_cast<std::int64_t>(m_offset) - 10)));
    m_high = std::min(kMaxRaw, toInt(static_cast<std::int64_t>(m_slope) * m_offset));
}

void SoilCalibration::slopeOffsetFromRange()
{
    if (m_low >= m_high)
        m_high = toInt(static_cast<std::int64_t>(m_low) + 1);
    m_low = std::max(0, m_low);
    m_high = std::min(kMaxRaw, m_high);
    // A range that starts at the top of the scale would leave nothing to divide by.
    if (m_high <= m_low) {
        m_low = std::min(m_low, kMaxRaw - 1);
        m_high = m_low + 1;
    }
    // The range 56..336 gives slope 280 / 10 = 28 and offset 3360 / 280 = 12. A span under 10
    // divides to slope 0, which is raised to 1.
    m_slope = (m_high - m_low) / 10;
    m_offset = toInt(static_cast<std::int64_t>(m_high) * 10 / (m_high - m_low));
    if (m_slope <= 0)
        m_slope = 1;
    if (m_offset <= 0)
        m_offset = 1;
}

void SoilCalibration::applyNewValues(int new1, int new2, bool clamp)
{
    switch (m_mode) {
    case Mode::Incremental:
        if (m_slope <= 0)
            m_slope = 1;
        // Needs the old slope: raw 196 at slope 28 with new1 = 6 gives offset 7 + 6 = 13. If new2
        // is 4, the slope becomes 24 and the moisture 13 - 8 = 5.
        m_offset = toInt(static_cast<std::int64_t>(m_raw / m_slope) + new1);
        m_slope = toInt(static_cast<std::int64_t>(kDefaultSlope) - new2);
        m_moisture = moistureOf(m_raw, m_offset, m_slope);
        m_sensitivity = new2;
        rangeFromSlopeOffset();
        break;
    case Mode::SlopeAndIntercept:
        m_offset = new1;
        m_slope = new2;
        rangeFromSlopeOffset();
        break;
    case Mode::Range:
        m_low = new1;
        m_high = new2;
        slopeOffsetFromRange();
        break;
    }
    if (clamp) {
        if (m_slope == 0)
            m_slope = 1;
        m_slope = std::clamp(m_slope, -128, 127);
        m_offset = std::clamp(m_offset, -128, 127);
    }
}

void SoilCalibration::setMode(Mode mode)
{
    // Must run before m_mode changes, because the mode being left tells which pair was edited.
    if (m_mode == Mode::SlopeAndIntercept)
        rangeFromSlopeOffset();
    else if (m_mode == Mode::Range)
        slopeOffsetFromRange();
    m_mode = mode;
}

void SoilCalibration::setDefaults()
{
    m_slope = kDefaultSlope;
    m_offset = kDefaultOffset;
    rangeFromSlopeOffset();
    m_sensitivity = 0;
    m_moisture = moistureOf(m_raw, m_offset, m_slope);
}

SoilCalibration::Row SoilCalibration::row(int index) const
{
    switch (m_mode) {
    case Mode::Incremental:
        return index == 0 ? Row{"Value :", m_moisture, -10, 10} : Row{"Sensitivity :", m_sensitivity, -10, 10};
    case Mode::SlopeAndIntercept:
        return index == 0 ? Row{"Offset :", m_offset, 10, 100} : Row{"Slope :", m_slope, 1, 30};
    case Mode::Range:
        break;
    }
    return index == 0 ? Row{"Low :", m_low, 0, 1500} : Row{"High :", m_high, 0, 1500};
}

std::string SoilCalibration::summary() const
{
    if (!m_convert)
        return " raw ADC values...";
    const std::string s = std::to_string(m_slope);
    const std::string o = std::to_string(m_offset);
    const std::string range = "[" + std::to_string(m_low) + ".." + std::to_string(m_high) + "]";
    if (m_mode != Mode::Range)
        return " slope : " + s + "\r\n offset: " + o + "\r\n range : " + range + "\r\n";
    const std::int64_t product = static_cast<std::int64_t>(m_slope) * m_offset;
    // Shows the range after rounding and clamping: a specified 0..4095 gives slope 409 and offset
    // 10, the slope is clamped to 127, and the implemented range is 0..1270.
    const int implementedLow = std::max(0, toInt(static_cast<std::int64_t>(m_slope) * (m_offset - 10)));
    const int implementedHigh = product < kMaxRaw + 1 ? toInt(product) : kMaxRaw;
    return " slope\t\t: " + s + "\r\n offset\t\t: " + o + "\r\n range:\r\n  specified\t: " + range +
           "\r\n  implemented\t: [" + std::to_string(implementedLow) + ".." + std::to_string(implementedHigh) + "]\r\n";
}

}  // namespace vireloom
