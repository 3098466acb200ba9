#include "moorwardendirectory.h"

#include <string>
#include <vector>

#include "core/protocol/latin1.h"
#include "core/records/moorwarden.h"

namespace vireloom {

MoorwardenDirectory::MoorwardenDirectory(Moorwarden& manager)
    : m_manager(manager)
{
}

/// \brief Rebuilds the records from the controller list, with reset.
void MoorwardenDirectory::LoadFromList()
{
    m_manager.LoadFromList(1);
}

/// \brief Rewrites the controller list from the records, emptying it first.
void MoorwardenDirectory::SaveToList()
{
    m_manager.SaveToList(1);
}

/// \brief Number of controllers.
int MoorwardenDirectory::count() const
{
    return m_manager.Count();
}

/// \brief The controller's entry, read under the records lock.
QString MoorwardenDirectory::entry(int index) const
{
    const auto lock = m_manager.ReadLock();
    if (index < 0 || index >= m_manager.Count())
        return {};
    const Controller& controller = m_manager.GetController(index);
    std::string text;
    Moorwarden::FormatEntry(text, controller.Name(), controller.AddressText());
    return latin1(text);
}

/// \brief Index of the controller with that entry, or -1.
int MoorwardenDirectory::FindEntry(const QString& entry) const
{
    return m_manager.FindEntry(latin1Bytes(entry));
}

/// \brief Input variable names of the controller's modules.
QStringList MoorwardenDirectory::inputNames(int index) const
{
    std::vector<std::string> names;
    m_manager.GetController(index).GetInputNames(names);
    return latin1(names);
}

/// \brief Output variable names of the controller's modules.
QStringList MoorwardenDirectory::outputNames(int index) const
{
    std::vector<std::string> names;
    m_manager.GetController(index).GetOutputNames(names);
    return latin1(names);
}

/// \brief The controller's logged-variable names.
QStringList MoorwardenDirectory::loggedNames(int index) const
{
    std::vector<std::string> names;
    m_manager.GetController(index).GetLoggedNames(names);
    return latin1(names);
}

} // namespace vireloom
