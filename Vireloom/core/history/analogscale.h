#pragma once

namespace vireloom {

/// The value axis of the analog pane: its bounds, the step of its labels, and the mapping between
/// values and the pane's y (20 pixels kept free above and below the plot).
class AnalogScale {
public:
    static constexpr int kMargin = 20;

    /// \brief Bounds rounded outward from the value range; the step is the rounding margin.
    void SetAuto(int minimum, int maximum, int height);
    /// \brief Bounds as the user set them; the step is what the automatic rounding of them would be.
    void SetManual(int lower, int upper, int height);

    int Lower() const { return m_lower; }
    int Upper() const { return m_upper; }
    int Step() const { return m_step; }
    int Height() const { return m_height; }
    int PlotHeight() const { return m_height - 2 * kMargin; }
    double PixelsPerUnit() const { return m_pixelsPerUnit; }

    /// \brief y of a value: height - (value - lower) * pixels per unit, truncated, - 20.
    int Y(int value) const { return m_height - static_cast<int>((value - m_lower) * m_pixelsPerUnit) - kMargin; }
    /// \brief The value under a pointer's y: the nearer of the two around it.
    int ValueAt(int y) const;

private:
    void Measure(int height);

    int m_lower = 0;
    int m_upper = 0;
    int m_step = 5;
    int m_height = 0;
    double m_pixelsPerUnit = 0;
};

} // namespace vireloom
