#pragma once

#include <QString>

namespace vireloom {

/// What the status pages and the e-mails read of the controller network.
class NetworkStatusSource {
public:
    static constexpr int PlainStyle = 1;
    static constexpr int HtmlStyle = 2;

    virtual ~NetworkStatusSource() = default;
    virtual int controllerCount() const = 0;
    /// Controllers whose alarm state, as last read, is above 0.
    virtual int alarmedControllerCount() const = 0;
    /// Appends every controller's status line in the given style; refreshes the alarm states.
    virtual int formatStatus(QString& text, int style) = 0;
    /// The e-mail body: the plain lines, with the alarm banner in front when any controller is in alarm.
    virtual QString statusText() = 0;
};

} // namespace vireloom
