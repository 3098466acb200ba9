/*
 * Turns the logged names into list rows in one pass and keeps a reverse table beside them. Build
 * asks the lookup about each non-empty name, appends a row and notes its index, which RowOf
 * returns later.
 */
#include "historylistrows.h"

#include <algorithm>

namespace vireloom {

namespace {

constexpr int kInputFlag = 4;
constexpr int kOutputFlag = 8;

} // namespace

void HistoryListRows::Clear()
{
    m_rows.clear();
    m_rowOf.clear();
}

void HistoryListRows::Build(const std::vector<std::string>& names, int loggedCount, const Lookup& find)
{
    Clear();
    const int count = std::min({loggedCount, static_cast<int>(names.size()), kMaxLogged});
    m_rowOf.assign(static_cast<size_t>(std::max(count, 0)), -1);
    std::string previousModule;
    for (int j = 0; j < count; ++j) {
        const std::string& name = names[static_cast<size_t>(j)];
        const Carrier carrier = name.empty() ? Carrier{} : find(name);
        // A skipped name keeps its -1 in m_rowOf and does not end the current module's run.
        if (carrier.firstModule < 0)
            continue;
        const bool newModule = carrier.moduleName != previousModule;
        // Two modules' runs are set apart; the first run needs no separator above it.
        if (newModule && !m_rows.empty())
            m_rows.push_back({});
        if (newModule)
            previousModule = carrier.moduleName;
        // Input is tested first, so flags 12, both kinds at once, read as "input".
        const char* type = (carrier.flags & kInputFlag) != 0 ? "input" : (carrier.flags & kOutputFlag) != 0 ? "output" : "";
        // Taken after a separator may have been pushed, so this is the index of the variable's own
        // row.
        m_rowOf[static_cast<size_t>(j)] = static_cast<int>(m_rows.size());
        m_rows.push_back({newModule ? carrier.moduleName : std::string(), type, name, j});
    }
}

int HistoryListRows::RowOf(int logged) const
{
    return logged >= 0 && logged < static_cast<int>(m_rowOf.size()) ? m_rowOf[static_cast<size_t>(logged)] : -1;
}

} // namespace vireloom
