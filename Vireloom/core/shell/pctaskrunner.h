#pragma once

#include <QString>

namespace vireloom {

class StopSignal;

/// What one publication did: the page reached its destinations, there was no destination to
/// publish to (an alarm without a web task: the page is composed, and nothing is published), or it
/// failed. Only the first one is reported as published.
enum class PublishOutcome { Published, NothingToPublish, Failed };

/// \brief The work of the e-mail and web threads: one e-mail, one publication of the status page.
class PcTaskRunner {
public:
    virtual ~PcTaskRunner() = default;
    /// \brief Sends the e-mail; false with the error text on failure. Waits watch the stop signal.
    virtual bool SendEmail(QString& error, const StopSignal& stop) = 0;
    /// \brief Publishes the status page; on failure with the error text.
    virtual PublishOutcome PublishWebPage(QString& error, const StopSignal& stop) = 0;
};

} // namespace vireloom
