#pragma once

#include <QString>

#include <functional>

#include "core/controller/dialogfailuretable.h"

class QWidget;

namespace vireloom {

/// \brief Tells the user of a failed step in the host dialog's own words: its message box, its
/// event-log line, or nothing, as the host's table says.
class DialogFailureReporter {
public:
    using EventLog = std::function<void(const QString& text)>;

    /// \a owner owns the boxes; \a eventLog takes the table's event-log lines (may be empty when
    /// the table has none).
    DialogFailureReporter(QWidget* owner, DialogFailureTable table, EventLog eventLog = {});

    /// \brief Reports \a failure as the table says; true when there was none.
    bool Passed(DialogFailure failure) const;

private:
    QWidget* m_owner;
    DialogFailureTable m_table;
    EventLog m_eventLog;
};

} // namespace vireloom
