#pragma once

#include <QPoint>

#include <vector>

namespace vireloom {

/// Thins a line of many points per pixel column to what can be seen: per column the lowest and the
/// highest point, in the order the line reaches them. A column of one or two points keeps them as
/// they are, so a line of at most two points per column comes out unchanged.
class PolylineDecimator {
public:
    /// \brief Forgets every run, keeping the buffers.
    void Clear();
    /// \brief The next point of the current run; x never decreases within a run.
    void Add(int x, int y);
    /// \brief Ends the current run; the next point starts another.
    void Break();

    /// The points of every run of two points or more, run after run.
    const std::vector<QPoint>& Points() const { return m_points; }
    /// The number of points of each run, in order.
    const std::vector<int>& RunLengths() const { return m_runLengths; }

private:
    void FlushColumn();

    std::vector<QPoint> m_points;
    std::vector<int> m_runLengths;
    size_t m_runStart = 0;
    bool m_inColumn = false;
    int m_columnX = 0;
    int m_lowY = 0;
    int m_highY = 0;
    bool m_lowFirst = true; // the column's low point came before its high one
};

} // namespace vireloom
