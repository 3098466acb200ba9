#pragma once
// The exchanges of the controller clock panel (requests 8 and 9) and of the program execution
// switch (requests 32 and 33), each with the check its reply must pass. Shared by every dialog
// that holds the panel; what a failure looks like is the host's.

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "dialogfailure.h"

namespace vireloom {

class DialogTransport;

class ClockPanelRequests {
public:
    explicit ClockPanelRequests(DialogTransport& transport);

    /// \brief Request 8 without the progress window; exactly seven numbers give \a clock.
    DialogFailure ReadClock(QDateTime& clock);
    /// \brief Request 9 from the date of \a date and the time of \a time, with the progress
    /// window; the reply must be "<OK>".
    DialogFailure WriteClock(const QDate& date, const QTime& time);
    /// \brief Request 32 without the progress window; at least two numbers; \a flags
    /// is the low byte of the first.
    DialogFailure ReadProgramFlags(int& flags);
    /// \brief Request 32 with the progress window (one number needed); when bit 0 of the flags is
    /// not yet \a run, request 33 with bit 0 changed, answered "<OK>". \a written tells whether
    /// request 33 went out.
    DialogFailure SwitchProgram(bool run, bool& written);

private:
    DialogTransport& m_transport;
};

} // namespace vireloom
