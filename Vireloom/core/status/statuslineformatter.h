#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "controllerstatus.h"
#include "statusstyle.h"

namespace vireloom {

/// \brief The status lines of the controllers in the four styles, for the PC data log, the status
/// pages and the e-mails. In the HTML style every inserted text is escaped, because names come
/// from the controllers and end up on a published page.
class StatusLineFormatter {
public:
    /// \brief One controller's line. A run time of 0 dates the line with the current time `now`
    /// ("%A, %B %d, %Y %H:%M, "); otherwise with the run time ("%A, %B, %d, %Y, %H:%M, ").
    static QString FormatStatusLine(const ControllerStatus& controller, StatusStyle style, std::int64_t runTime,
                                    std::int64_t now);
    /// \brief One module's block.
    static QString FormatValues(const ModuleStatus& module, StatusStyle style);
    /// \brief Every controller's line, in list order, appended to the text.
    static void FormatStatus(QString& text, const std::vector<ControllerStatus>& controllers, StatusStyle style,
                             std::int64_t runTime, std::int64_t now);

    /// \brief The status text of the e-mails: the plain lines, "*** ALARM ***\r\n" in front when
    /// any controller is in alarm.
    static QString emailStatusText(const std::vector<ControllerStatus>& controllers, std::int64_t now);

private:
    static QString header(const ControllerStatus& controller, StatusStyle style, std::int64_t runTime,
                          std::int64_t now);
    static QString pointText(const ModuleStatus& module, int point, StatusStyle style);
};

} // namespace vireloom
