#pragma once
// The exchanges of a dialog's logging interval box: the log settings read (request 34) and the
// interval change (request 34, then request 35 when the interval differs), each with the check
// its reply must pass. What a failure looks like is the host dialog's.

#include "core/controller/dialogfailure.h"
#include "core/protocol/controllerreplies.h"

namespace vireloom {

class DialogTransport;

class LogIntervalRequests {
public:
    explicit LogIntervalRequests(DialogTransport& transport);

    /// \brief Request 34 without the progress window; at least two numbers fill \a options.
    DialogFailure ReadLogState(LogOptions& options);
    /// \brief Request 34 with the progress window (one number needed) into \a options; when its
    /// interval index is not \a intervalIndex, request 35 with the flags' bits 3..7 kept and the
    /// new index, answered "<OK>". \a written tells whether request 35 went out.
    DialogFailure ChangeInterval(int intervalIndex, LogOptions& options, bool& written);

private:
    DialogTransport& m_transport;
};

} // namespace vireloom
