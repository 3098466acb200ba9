/*
 * Builds the rows of a variable picker from the modules and keeps the list of selected names in
 * step with clicks on them. Fill sets up both m_rows and m_current, and Toggle then changes a
 * row's logged mark together with that list. SameNames and OrderedList work on the lists they are
 * given and touch no member.
 */
#include "loggedvariableselection.h"

#include <algorithm>

#include "core/records/iomodule.h"

namespace vireloom {

namespace {

constexpr int kUsedFlag = 0x01;

bool contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool usedOn(const IoModule& module, const std::string& name)
{
    // Starts at 0, so a lookup that leaves the flags alone counts as not used.
    int flags = 0;
    module.FindVariable(name, flags);
    return (flags & kUsedFlag) != 0;
}

} // namespace

void LoggedVariableSelection::Fill(const std::vector<IoModule>& modules, const std::vector<std::string>& loggedNames)
{
    m_rows.clear();
    m_current.clear();
    std::vector<std::string> carried;
    for (const IoModule& module : modules) {
        bool firstOfModule = true;
        for (int point = 0; point < IoModule::PointCount; ++point) {
            const std::string& name = module.VariableNames()[static_cast<size_t>(point)];
            if (name.empty())
                continue;
            // The separator waits for a module's first named point, so modules without names leave
            // no empty rows.
            if (firstOfModule && !m_rows.empty())
                m_rows.emplace_back();
            LoggedVariableRow row;
            row.moduleName = firstOfModule ? module.Name() : std::string();
            row.variable = name;
            // Outputs take the first points of a module; the points from OutputCount on are not
            // outputs.
            row.output = point < module.OutputCount();
            row.used = usedOn(module, name);
            row.logged = contains(loggedNames, name);
            if (row.logged)
                m_current.push_back(name);
            m_rows.push_back(std::move(row));
            carried.push_back(name);
            firstOfModule = false;
        }
    }
    // Logged names that no module carries have no row to click, but stay in the current list,
    // after the carried ones.
    for (const std::string& name : loggedNames) {
        if (!contains(carried, name))
            m_current.push_back(name);
    }
}

LoggedVariableSelection::Toggled LoggedVariableSelection::Toggle(int row, int column)
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || (column != VariableColumn && column != UsedColumn))
        return Toggled::Ignored;
    LoggedVariableRow& clicked = m_rows[static_cast<size_t>(row)];
    if (clicked.IsSeparator())
        return Toggled::Ignored;
    // Switching off is tested before the used flag, so a logged variable that is no longer used
    // can still be removed, though not added again.
    if (clicked.logged) {
        clicked.logged = false;
        const auto first = std::find(m_current.begin(), m_current.end(), clicked.variable);
        if (first != m_current.end())
            m_current.erase(first);
        return Toggled::LoggedOff;
    }
    if (!clicked.used)
        return Toggled::NotUsed;
    clicked.logged = true;
    // The name may already be in the list through another row, and is not added twice here.
    if (!contains(m_current, clicked.variable))
        m_current.push_back(clicked.variable);
    return Toggled::LoggedOn;
}

bool LoggedVariableSelection::SameNames(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    // Order does not matter, but length does. Both directions are needed as well: A, A, B lies
    // wholly in A, B, C, yet C is missing from the first.
    if (a.size() != b.size())
        return false;
    const auto allIn = [](const std::vector<std::string>& from, const std::vector<std::string>& in) {
        return std::all_of(from.begin(), from.end(), [&in](const std::string& name) { return contains(in, name); });
    };
    return allIn(a, b) && allIn(b, a);
}

std::vector<std::string> LoggedVariableSelection::OrderedList(const std::vector<IoModule>& modules,
                                                              const std::vector<std::string>& selection)
{
    std::vector<std::string> ordered;
    // The modules set the order, not the selection. A selected name on no module drops out, and
    // one found at two points is listed twice.
    for (const IoModule& module : modules) {
        for (const std::string& name : module.VariableNames()) {
            if (!name.empty() && contains(selection, name))
                ordered.push_back(name);
        }
    }
    return ordered;
}

} // namespace vireloom
