/*
 * Forwards a graph's log reads to one controller, which Find() resolves from the stored entry each
 * time. While the entry is not listed, the reads answer 0 or -1 and an invalidation does nothing.
 * The pointer from Find() serves one call and is not kept.
 */
#include "controllergraphsource.h"

#include "core/records/moorwarden.h"

namespace vireloom {

ControllerGraphSource::ControllerGraphSource(Moorwarden& manager, std::string entry)
    : m_manager(manager), m_entry(std::move(entry))
{
}

int ControllerGraphSource::ControllerIndex() const
{
    return m_manager.FindEntry(m_entry);
}

Controller* ControllerGraphSource::Find() const
{
    const int index = ControllerIndex();
    return m_manager.IsValidIndex(index) ? &m_manager.GetController(index) : nullptr;
}

bool ControllerGraphSource::Found() const
{
    return Find() != nullptr;
}

int ControllerGraphSource::VariableFlags(const std::string& name)
{
    Controller* controller = Find();
    // FindVariable needs this argument, but the module it reports is not used here.
    int firstModule = -1;
    int flags = 0; // an empty name leaves it as it is
    if (controller != nullptr)
        controller->FindVariable(name, firstModule, flags);
    return flags;
}

int ControllerGraphSource::GetLogSeries(const std::string& name, std::span<int32_t> values, int& count)
{
    Controller* controller = Find();
    // Without a controller count keeps the caller's value; the 0 tells GraphModel::ReadSeries that
    // the attempt failed.
    return controller != nullptr ? controller->GetLogSeries(name, values, count) : 0;
}

int ControllerGraphSource::GetLogTimes(std::span<int64_t> times)
{
    Controller* controller = Find();
    return controller != nullptr ? controller->GetLogTimes(times) : 0;
}

int ControllerGraphSource::RecordCount() const
{
    const Controller* controller = Find();
    if (controller == nullptr)
        return 0;
    // Held just while the record count is copied out of the geometry.
    const auto lock = m_manager.ReadLock();
    return controller->Geometry().recordCount;
}

int ControllerGraphSource::RecordPage(int index)
{
    Controller* controller = Find();
    // GraphModel::InvalidateNewPages skips a record whose page is -1.
    return controller != nullptr ? controller->RecordPage(index) : -1;
}

void ControllerGraphSource::InvalidateLogPage(int page)
{
    if (Controller* controller = Find())
        controller->InvalidateLogPage(page);
}

} // namespace vireloom
