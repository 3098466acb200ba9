#include "polylinedecimator.h"

namespace vireloom {

void PolylineDecimator::Clear()
{
    m_points.clear();
    m_runLengths.clear();
    m_runStart = 0;
    m_inColumn = false;
}

void PolylineDecimator::Add(int x, int y)
{
    if (m_inColumn && x == m_columnX) {
        if (y < m_lowY) {
            m_lowY = y;
            m_lowFirst = false; // the high one came before this new low
        } else if (y > m_highY) {
            m_highY = y;
            m_lowFirst = true;
        }
        return;
    }
    FlushColumn();
    m_inColumn = true;
    m_columnX = x;
    m_lowY = y;
    m_highY = y;
    m_lowFirst = true;
}

void PolylineDecimator::FlushColumn()
{
    if (!m_inColumn)
        return;
    m_points.emplace_back(m_columnX, m_lowFirst ? m_lowY : m_highY);
    if (m_lowY != m_highY)
        m_points.emplace_back(m_columnX, m_lowFirst ? m_highY : m_lowY);
    m_inColumn = false;
}

void PolylineDecimator::Break()
{
    FlushColumn();
    const size_t length = m_points.size() - m_runStart;
    if (length >= 2)
        m_runLengths.push_back(static_cast<int>(length));
    else
        m_points.resize(m_runStart); // a lone point draws nothing
    m_runStart = m_points.size();
}

} // namespace vireloom
