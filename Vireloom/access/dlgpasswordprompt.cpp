#include "dlgpasswordprompt.h"

#include <QApplication>

#include "dlgpassword.h"

namespace vireloom {

/// \brief Runs the password dialog for the entry's caption and enabled fields; true on OK.
bool DlgPasswordPrompt::AskPasswords(PasswordEntry& entry)
{
    DlgPassword dialog(m_parent != nullptr ? m_parent : QApplication::activeWindow());
    dialog.SetCaption(QString::fromLatin1(entry.caption));
    dialog.SetEnableMask(entry.enableMask);
    dialog.SetPasswords(QString::fromLatin1(entry.readPassword), QString::fromLatin1(entry.writePassword),
                        QString::fromLatin1(entry.logProgramPassword));
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    if (confirmed) {
        entry.readPassword = dialog.ReadPassword().toLatin1().toStdString();
        entry.writePassword = dialog.WritePassword().toLatin1().toStdString();
        entry.logProgramPassword = dialog.LogProgramPassword().toLatin1().toStdString();
    }
    dialog.SetPasswords(QString(), QString(), QString()); // no typed password outlives the dialog
    return confirmed;
}

} // namespace vireloom
