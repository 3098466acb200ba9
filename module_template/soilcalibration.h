#pragma once
// The arithmetic of calibrating one soil-moisture sensor: moisture = O - raw / S on the [0..10]
// scale, set through one of three pairs of parameters. Pure, so that it can be tested by tables.

#include <string>

namespace vireloom {

class SoilCalibration {
public:
    enum class Mode { Incremental, SlopeAndIntercept, Range };
    static constexpr int kDefaultSlope = 28;
    static constexpr int kDefaultOffset = 12;
    static constexpr int kMaxRaw = 4095;

    struct Row {
        const char* label;
        int value;
        int spinMinimum;
        int spinMaximum;
    };

    /// \brief From the sensor's reading and calibration; convert: the reading is on the [0..10] scale.
    SoilCalibration(int reading, int offset, int slope, bool convert, bool filter);

    int slope() const { return m_slope; }
    int offset() const { return m_offset; }
    int low() const { return m_low; }
    int high() const { return m_high; }
    int moisture() const { return m_moisture; }
    Mode mode() const { return m_mode; }
    bool convert() const { return m_convert; }
    bool filter() const { return m_filter; }
    void setConvert(bool convert) { m_convert = convert; }
    void setFilter(bool filter) { m_filter = filter; }

    /// \brief Takes the two New fields in the current mode; clamp (on OK) keeps S and O in a signed byte.
    void applyNewValues(int new1, int new2, bool clamp);
    /// \brief Changes the mode, carrying the parameters over from the one before.
    void setMode(Mode mode);
    void setDefaults();
    Row row(int index) const;
    std::string summary() const;

    static int moistureOf(int raw, int offset, int slope);

private:
    void rangeFromSlopeOffset();
    void slopeOffsetFromRange();

    int m_slope;
    int m_offset;
    int m_moisture = 0;
    int m_sensitivity = 0;
    int m_raw = 0;
    int m_low = 0;
    int m_high = 0;
    bool m_convert;
    bool m_filter;
    Mode m_mode = Mode::Incremental;
};

}  // namespace vireloom
