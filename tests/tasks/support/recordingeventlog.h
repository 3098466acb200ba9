#pragma once

#include "core/tasks/eventlogsink.h"

#include <QStringList>

namespace vireloom::test {

/// Keeps every event-log line.
class RecordingEventLog : public EventLogSink {
public:
    QStringList lines;
    void logEvent(const QString& text) override { lines << text; }
};

} // namespace vireloom::test
