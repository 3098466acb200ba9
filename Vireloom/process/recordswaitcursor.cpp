/*
 * Begins the host's wait cursor on construction and ends it on destruction, so early returns end
 * it too; without a host, nothing happens.
 */
#include "recordswaitcursor.h"

#include "core/records/moorwarden.h"
#include "core/records/recordhost.h"

namespace vireloom {

RecordsWaitCursor::RecordsWaitCursor(Moorwarden& manager)
    : m_manager(manager)
{
    if (RecordHost* host = m_manager.Host())
        host->BeginWaitCursor();
}

RecordsWaitCursor::~RecordsWaitCursor()
{
    if (RecordHost* host = m_manager.Host())
        host->EndWaitCursor();
}

} // namespace vireloom
