#include "dlgpasswordprompt.h"

#include <QApplication>
#include <QGuiApplication>
#include <QThread>

#include "core/protocol/latin1.h"
#include "dlgpassword.h"

namespace vireloom {

namespace {

// The check may come while the wait cursor is up (a refresh, a report): the user must see that
// the dialog waits for typing.
class ArrowCursor {
public:
    ArrowCursor() { QGuiApplication::setOverrideCursor(Qt::ArrowCursor); }
    ~ArrowCursor() { QGuiApplication::restoreOverrideCursor(); }
    ArrowCursor(const ArrowCursor&) = delete;
    ArrowCursor& operator=(const ArrowCursor&) = delete;
};

} // namespace

/// \brief Runs the password dialog for the entry's caption and enabled fields; true on OK. Off the
/// user-interface thread nobody can be asked: refused.
bool DlgPasswordPrompt::AskPasswords(PasswordEntry& entry)
{
    if (QCoreApplication::instance() == nullptr || QThread::currentThread() != QCoreApplication::instance()->thread())
        return false;
    DlgPassword dialog(m_parent != nullptr ? m_parent : QApplication::activeWindow());
    dialog.SetCaption(latin1(entry.caption));
    dialog.SetEnableMask(entry.enableMask);
    dialog.SetPasswords(latin1(entry.readPassword), latin1(entry.writePassword),
                        latin1(entry.logProgramPassword));
    bool confirmed = false;
    {
        const ArrowCursor cursor;
        confirmed = dialog.exec() == QDialog::Accepted;
    }
    if (confirmed) {
        entry.readPassword = latin1Bytes(dialog.ReadPassword());
        entry.writePassword = latin1Bytes(dialog.WritePassword());
        entry.logProgramPassword = latin1Bytes(dialog.LogProgramPassword());
    }
    dialog.SetPasswords(QString(), QString(), QString()); // no typed password outlives the dialog
    return confirmed;
}

} // namespace vireloom
