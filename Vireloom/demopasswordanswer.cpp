/*
 * Answers password dialogs by watching the events of the whole application. A DlgPassword that is
 * shown gets a queued call of answer(), which rejects it or fills its fields, saves one picture
 * and accepts it. The filter hangs on qApp, so the application object must exist before this one
 * and outlive it.
 */
#include "demopasswordanswer.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QPixmap>
#include <QTimer>

#include <cstdio>

#include "access/dlgpassword.h"
#include "firstpollscreenshot.h"

namespace vireloom {

namespace {
// In the order of the knob's passwords, as answer() uses one index for both.
const char* const FieldNames[] = {"readPasswordEdit", "writePasswordEdit", "logProgramPasswordEdit"};
} // namespace

std::unique_ptr<DemoPasswordAnswer> DemoPasswordAnswer::FromEnvironment()
{
    const QString screenshot = FirstPollScreenshot::PathFromEnvironment();
    if (screenshot.isEmpty())
        return nullptr;
    const QString knob = qEnvironmentVariable("VIRELOOM_DEMO_PASSWORDS");
    // Splitting an empty string would give one empty entry, and answer() would then press OK
    // instead of cancelling.
    const QStringList passwords = knob.isEmpty() ? QStringList() : knob.split(QLatin1Char(','));
    return std::make_unique<DemoPasswordAnswer>(passwords,
                                                QFileInfo(screenshot).dir().filePath(QStringLiteral("password.png")));
}

DemoPasswordAnswer::DemoPasswordAnswer(QStringList passwords, QString picturePath)
    : m_passwords(std::move(passwords))
    , m_picturePath(std::move(picturePath))
{
    qApp->installEventFilter(this);
}

DemoPasswordAnswer::~DemoPasswordAnswer()
{
    qApp->removeEventFilter(this);
}

bool DemoPasswordAnswer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        // Queued, so that the show is finished before the dialog is ended; the dialog as context
        // drops the call if it is deleted first.
        if (auto* dialog = qobject_cast<DlgPassword*>(watched))
            QTimer::singleShot(0, dialog, [this, dialog] { answer(dialog); });
    }
    return QObject::eventFilter(watched, event);
}

void DemoPasswordAnswer::answer(QWidget* shown)
{
    auto* dialog = static_cast<QDialog*>(shown);
    if (m_passwords.isEmpty()) {
        dialog->reject();
        return;
    }
    for (int field = 0; field < 3; ++field) {
        auto* edit = dialog->findChild<QLineEdit*>(QString::fromLatin1(FieldNames[field]));
        // A password missing from the list comes back as an empty string, which clears the field.
        if (edit != nullptr && edit->isEnabled())
            edit->setText(m_passwords.value(field));
    }
    if (!m_pictureTaken) {
        m_pictureTaken = true;
        const bool saved = dialog->grab().save(m_picturePath, "PNG");
        std::fprintf(stderr, "%s %s\n", saved ? "screenshot saved:" : "screenshot NOT saved:", qPrintable(m_picturePath));
    }
    dialog->accept();
}

} // namespace vireloom
