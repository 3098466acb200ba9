#pragma once
// The one place the core reports to the user through. On the user-interface thread a failure is a
// message box (and a beep when asked); on any other thread it becomes an event-log line, written
// once when a topic turns to failing (or to another failure) and not again until the topic has
// recovered, so a poll that fails every second does not flood the log.

#include "usernoticesink.h"

#include <QString>

namespace vireloom {

/// \brief Routes the core's message boxes, beeps and event-log lines to the registered sink.
class UserNotices {
public:
    /// \brief Registers the program's sink (nullptr: nothing is shown, lines go to the Qt log).
    static void setSink(UserNoticeSink* sink);

    /// \brief Reports a failure of \a topic: a box (after a stop beep when \a beep) on the
    /// user-interface thread, else one event-log line per change of the topic's state.
    static void failure(const QString& topic, const UserNotice& notice, bool beep = false);

    /// \brief Marks \a topic as working again, so its next failure off the user-interface thread is logged.
    static void recovered(const QString& topic);

    /// \brief Appends one event-log line, from any thread.
    static void logEvent(const QString& text);

    /// \brief True on the thread of the application object (the user-interface thread).
    static bool onUserInterfaceThread();
};

} // namespace vireloom
