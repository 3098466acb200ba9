/*
 * Keeps the parameters and their row numbers together with their source; both lists are replaced
 * or cleared together, so one position fits both.
 */
#include "processparameters.h"

namespace vireloom {

void ProcessParameters::Adopt(const PeekParse& parse, int index, const std::string& entry)
{
    m_parameters = parse.parameters;
    m_rows = parse.parameterRows;
    m_controller = index;
    m_entry = entry;
}

void ProcessParameters::Clear()
{
    m_parameters.clear();
    m_rows.clear();
    m_controller = -1;
    m_entry.clear();
}

bool ProcessParameters::From(int index, const std::string& entry) const
{
    // After Clear the index is -1, which matches nothing, not even a caller's -1.
    return m_controller >= 0 && m_controller == index && m_entry == entry;
}

} // namespace vireloom
