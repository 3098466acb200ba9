/*
 * Turns a step's failure code into a yes or no for the caller, reporting it on the way as the
 * host's table says.
 */
#include "dialogfailurereporter.h"

#include "widgets/messagebox.h"

namespace vireloom {

DialogFailureReporter::DialogFailureReporter(QWidget* owner, DialogFailureTable table, EventLog eventLog)
    : m_owner(owner)
    , m_table(std::move(table))
    , m_eventLog(std::move(eventLog))
{
}

bool DialogFailureReporter::Passed(DialogFailure failure) const
{
    if (failure == DialogFailure::None)
        return true;
    using Road = DialogFailureTable::Entry::Road;
    const DialogFailureTable::Entry& entry = m_table.Report(failure);
    // An event-log entry without a callback, or an entry for neither road, is silent, but the
    // result is still false.
    if (entry.road == Road::MessageBox)
        MessageBox::warning(m_owner, entry.caption, entry.text);
    else if (entry.road == Road::EventLog && m_eventLog)
        m_eventLog(entry.text);
    return false;
}

} // namespace vireloom
