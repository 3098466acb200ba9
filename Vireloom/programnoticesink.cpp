/*
 * Turns the core's notices into message boxes, a beep or a line in the application's log.
 */
#include "programnoticesink.h"

#include <QApplication>

#include "managerapp.h"
#include "widgets/messagebox.h"

namespace vireloom {

ProgramNoticeSink::ProgramNoticeSink(ManagerApp& app)
    : m_app(app)
{
}

void ProgramNoticeSink::showMessageBox(const UserNotice& notice)
{
    // Null when no window of the program is active; the box then has no parent.
    QWidget* parent = QApplication::activeWindow();
    // A countdown of 10 opens the timed box with 10 seconds and leaves the notice's icon unused.
    // With 0 or less the ordinary box below is shown, where any icon other than Stop becomes a
    // warning.
    if (notice.countdownSeconds > 0) {
        MessageBox::timedConfirm(parent, notice.caption, notice.text, notice.countdownSeconds);
        return;
    }
    const MessageBox::Icon icon = notice.icon == NoticeIcon::Stop ? MessageBox::Icon::Critical
                                                                  : MessageBox::Icon::Warning;
    MessageBox::show(parent, icon, notice.caption, notice.text);
}

void ProgramNoticeSink::beep()
{
    QApplication::beep();
}

void ProgramNoticeSink::logEvent(const QString& text)
{
    m_app.LogEvent(text);
}

} // namespace vireloom
