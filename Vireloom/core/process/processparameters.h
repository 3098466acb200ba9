#pragma once

#include "peekparse.h"

#include <string>
#include <vector>

namespace vireloom {

/// \brief The parameters a window last parsed from a controller's peek text, with the row each
/// one is shown in and the controller they came from.
///
/// Modify and Advanced write to a controller only the parameters parsed from that controller:
/// a parameter's number means nothing to another one.
class ProcessParameters {
public:
    /// \brief Takes the parameters of \a parse, read from controller \a index with entry \a entry.
    void Adopt(const PeekParse& parse, int index, const std::string& entry);
    /// \brief Forgets every parameter and the controller.
    void Clear();
    /// \brief True when the parameters were parsed from the controller with this index and entry.
    bool From(int index, const std::string& entry) const;

    int Count() const { return static_cast<int>(m_parameters.size()); }
    bool Empty() const { return m_parameters.empty(); }
    const ProgramParameter& At(int position) const { return m_parameters.at(static_cast<size_t>(position)); }
    /// \brief The list row that shows parameter \a position.
    int Row(int position) const { return m_rows.at(static_cast<size_t>(position)); }
    void SetValue(int position, int value) { m_parameters.at(static_cast<size_t>(position)).value = value; }
    const std::vector<ProgramParameter>& All() const { return m_parameters; }
    int Controller() const { return m_controller; }

private:
    std::vector<ProgramParameter> m_parameters;
    std::vector<int> m_rows;
    int m_controller = -1;
    std::string m_entry;
};

} // namespace vireloom
