#pragma once
// The variables panel of the data-logging dialog without its widget: one row per named point of
// the controller's modules with its use and its log state, the selection of logged variables that
// double-clicks change, and the ordered list a write sends.
//
// Names the controller logs that no module point carries any more (a point renamed, a module gone
// or silent) have no row, yet they stay in the selection: the list is unchanged until the user
// changes it, so nothing is rewritten behind the user's back.

#include <string>
#include <vector>

namespace vireloom {

class IoModule;

struct LoggedVariableRow {
    std::string moduleName; ///< on the first row of each module only
    std::string variable;   ///< empty on the separator row before a module
    bool output = false;
    bool used = false;
    bool logged = false;

    bool IsSeparator() const { return variable.empty(); }
};

class LoggedVariableSelection {
public:
    enum Column { ModuleColumn, VariableColumn, TypeColumn, UsedColumn, LoggedColumn, ColumnCount };
    enum class Toggled { Ignored, NotUsed, LoggedOn, LoggedOff };

    /// \brief Rebuilds the rows from the modules in their order and the selection from the names
    /// the controller logs: the rows marked logged, then the logged names no row carries.
    void Fill(const std::vector<IoModule>& modules, const std::vector<std::string>& loggedNames);
    /// \brief A double-click on a cell: only the variable and use columns of a variable's row
    /// toggle, and a variable neither used nor logged is refused (NotUsed) and left alone.
    Toggled Toggle(int row, int column);

    const std::vector<LoggedVariableRow>& Rows() const { return m_rows; }
    const std::vector<std::string>& Current() const { return m_current; }

    /// \brief Equal when both hold as many names and each name of either is in the other.
    static bool SameNames(const std::vector<std::string>& a, const std::vector<std::string>& b);
    /// \brief The list to send: module by module, point by point, each point whose name is in
    /// \a selection (a name carried by several points comes once per point).
    static std::vector<std::string> OrderedList(const std::vector<IoModule>& modules,
                                                const std::vector<std::string>& selection);

private:
    std::vector<LoggedVariableRow> m_rows;
    std::vector<std::string> m_current;
};

} // namespace vireloom
