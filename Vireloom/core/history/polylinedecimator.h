#pragma once

#include <QPoint>

#include <vector>

namespace vireloom {

/// Thins a line of many points per pixel column to what can be seen: per column the lowest and the
/// highest point, in the order the line reaches them. A column of one or two points keeps them as
/// they are, so a line of at most two points per column comes out unchanged.
///
/// The caller gathers each column in a Column of its own (a local, so that the loop over the records
/// keeps it in registers) and hands it over when the next column starts.
class PolylineDecimator {
public:
    struct Column {
        int x = 0;
        int low = 0;
        int high = 0;
        bool lowFirst = true; ///< the low point came before the high one

        void Start(int px, int y)
        {
            x = px;
            low = high = y;
            lowFirst = true;
        }
        /// \brief A further point of this column; without branches, since noisy data jumps at random.
        void Take(int y)
        {
            lowFirst = (y > high) | ((y >= low) & lowFirst); // the extreme reached last comes second
            low = y < low ? y : low;
            high = y > high ? y : high;
        }
    };

    /// \brief Forgets every run, keeping the buffers.
    void Clear();
    /// \brief Appends a finished column's one or two points to the current run.
    void AddColumn(Column column) // by value: the caller's column stays in registers
    {
        m_points.emplace_back(column.x, column.lowFirst ? column.low : column.high);
        if (column.low != column.high)
            m_points.emplace_back(column.x, column.lowFirst ? column.high : column.low);
    }
    /// \brief Ends the current run; the next column starts another.
    void Break();

    /// The points of every run of two points or more, run after run.
    const std::vector<QPoint>& Points() const { return m_points; }
    /// The number of points of each run, in order.
    const std::vector<int>& RunLengths() const { return m_runLengths; }

private:
    std::vector<QPoint> m_points;
    std::vector<int> m_runLengths;
    size_t m_runStart = 0;
};

} // namespace vireloom
