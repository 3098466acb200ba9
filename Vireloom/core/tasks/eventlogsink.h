#pragma once

#include <QString>

namespace vireloom {

/// Where the PC tasks write their event-log lines; the application's event log in the program.
class EventLogSink {
public:
    virtual ~EventLogSink() = default;
    virtual void logEvent(const QString& text) = 0;
};

} // namespace vireloom
