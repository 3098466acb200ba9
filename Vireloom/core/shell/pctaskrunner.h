#pragma once

#include <QString>

namespace vireloom {

class StopSignal;

/// \brief The work of the e-mail and web threads: one e-mail, one publication of the status page.
class PcTaskRunner {
public:
    virtual ~PcTaskRunner() = default;
    /// \brief Sends the e-mail; false with the error text on failure. Waits watch the stop signal.
    virtual bool SendEmail(QString& error, const StopSignal& stop) = 0;
    /// \brief Publishes the status page; false with the error text on failure.
    virtual bool PublishWebPage(QString& error, const StopSignal& stop) = 0;
};

} // namespace vireloom
