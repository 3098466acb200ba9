#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vireloom {

/// One row of the history list: a logged variable, or an empty row between two modules' runs.
struct HistoryListRow {
    std::string module; ///< the module's name on the first row of its run, else empty
    std::string type;   ///< "input" or "output"
    std::string variable;
    int logged = -1; ///< the variable's place in the logged-name list; -1 for a separator
};

/// The rows of the history list: one per logged variable that a module of the controller carries,
/// in the order of the logged-name list, grouped by module with an empty row between two runs.
class HistoryListRows {
public:
    /// The most logged values a record holds, and so the most rows.
    static constexpr int kMaxLogged = 256;

    /// What the controller's modules say of a name: the first module that carries it (-1: none),
    /// that module's name, and the kinds over all modules (4 input, 8 output, as the records flag them).
    struct Carrier {
        int firstModule = -1;
        std::string moduleName;
        int flags = 0;
    };
    using Lookup = std::function<Carrier(const std::string& name)>;

    /// \brief Rows for the first loggedCount names (at most kMaxLogged); an empty name or one no module
    /// carries gets none.
    void Build(const std::vector<std::string>& names, int loggedCount, const Lookup& find);
    void Clear();

    const std::vector<HistoryListRow>& Rows() const { return m_rows; }
    /// \brief The row showing logged variable j, or -1.
    int RowOf(int logged) const;

private:
    std::vector<HistoryListRow> m_rows;
    std::vector<int> m_rowOf;
};

} // namespace vireloom
