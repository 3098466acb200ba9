#pragma once
// What the core asks of the program to tell the user something: message boxes, beeps and event-log
// lines. The core has no widgets; the program registers one sink (UserNotices::setSink) that shows
// the boxes on the user-interface thread and writes the event log. Tests register a recorder.

#include <QString>

namespace vireloom {

/// The icon of a message box: stop for the PC's own resources, exclamation for controllers and user errors.
enum class NoticeIcon { Stop, Exclamation };

/// One message box as the core wants it shown.
struct UserNotice {
    NoticeIcon icon = NoticeIcon::Stop;
    QString caption;
    QString text;
    /// A count-down in seconds after which the box closes by itself; 0 for an ordinary box.
    int countdownSeconds = 0;
};

/// \brief The program's side of the user-notice hook.
class UserNoticeSink {
public:
    virtual ~UserNoticeSink() = default;
    /// Shows a modal box and returns when the user (or its count-down) closed it. User-interface thread only.
    virtual void showMessageBox(const UserNotice& notice) = 0;
    /// Sounds the stop beep. User-interface thread only.
    virtual void beep() = 0;
    /// Appends one entry to the event log. Any thread.
    virtual void logEvent(const QString& text) = 0;
};

} // namespace vireloom
