#pragma once

#include "core/settings/pctasksettings.h"

#include <QString>

namespace vireloom {

/// What the PC-task settings dialogs need of the application: its settings in memory and the
/// immediate requests of the e-mail and publishing schedules.
class PcTaskControl {
public:
    virtual ~PcTaskControl() = default;
    virtual PcTaskSettings pcTaskSettings() const = 0;
    /// Replaces the settings as a whole, so a worker reading them sees the old or the new values.
    virtual void setPcTaskSettings(const PcTaskSettings& settings) = 0;
    /// Raises the e-mail request and runs the e-mail schedule; 0 with an error text when refused.
    virtual int requestEmailNow(QString& error) = 0;
    /// Raises the publish request and runs the publishing schedule.
    virtual int requestPublishNow(QString& error) = 0;
};

} // namespace vireloom
