/*
 * Closes runs of gathered points; a final Break is needed before RunLengths covers the last run,
 * and a repeated Break adds nothing.
 */
#include "polylinedecimator.h"

namespace vireloom {

void PolylineDecimator::Clear()
{
    m_points.clear();
    m_runLengths.clear();
    m_runStart = 0;
}

void PolylineDecimator::Break()
{
    const size_t length = m_points.size() - m_runStart;
    if (length >= 2)
        m_runLengths.push_back(static_cast<int>(length));
    else
        m_points.resize(m_runStart); // a lone point draws nothing
    m_runStart = m_points.size();
}

} // namespace vireloom
