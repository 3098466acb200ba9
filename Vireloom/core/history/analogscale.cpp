#include "analogscale.h"

#include "axisrange.h"

namespace vireloom {

namespace {

constexpr int kLabelStep = 5;
constexpr double kRangeMargin = 0.1;

} // namespace

void AnalogScale::SetAuto(int minimum, int maximum, int height)
{
    m_step = AxisRange(minimum, maximum, kLabelStep, kRangeMargin, m_lower, m_upper);
    Measure(height);
}

void AnalogScale::SetManual(int lower, int upper, int height)
{
    int roundedLower = 0;
    int roundedUpper = 0;
    m_step = AxisRange(lower, upper, kLabelStep, kRangeMargin, roundedLower, roundedUpper);
    m_lower = lower;
    m_upper = upper;
    Measure(height);
}

// A manual range of no width (or upside down) would divide by zero; it draws every value on the base line.
void AnalogScale::Measure(int height)
{
    m_height = height;
    m_pixelsPerUnit = m_upper > m_lower ? static_cast<double>(PlotHeight()) / (m_upper - m_lower) : 0;
}

int AnalogScale::ValueAt(int y) const
{
    if (m_pixelsPerUnit <= 0)
        return m_lower;
    const int value = m_lower + 1 + static_cast<int>((m_height - kMargin - y) / m_pixelsPerUnit);
    return y > Y(value) + static_cast<int>(m_pixelsPerUnit) * 0.5 ? value - 1 : value;
}

} // namespace vireloom
