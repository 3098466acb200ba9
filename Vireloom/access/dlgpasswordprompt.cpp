#include "dlgpasswordprompt.h"

#include <QApplication>

#include "core/protocol/latin1.h"
#include "dlgpassword.h"

namespace vireloom {

/// \brief Runs the password dialog for the entry's caption and enabled fields; true on OK.
bool DlgPasswordPrompt::AskPasswords(PasswordEntry& entry)
{
    DlgPassword dialog(m_parent != nullptr ? m_parent : QApplication::activeWindow());
    dialog.SetCaption(latin1(entry.caption));
    dialog.SetEnableMask(entry.enableMask);
    dialog.SetPasswords(latin1(entry.readPassword), latin1(entry.writePassword),
                        latin1(entry.logProgramPassword));
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    if (confirmed) {
        entry.readPassword = latin1Bytes(dialog.ReadPassword());
        entry.writePassword = latin1Bytes(dialog.WritePassword());
        entry.logProgramPassword = latin1Bytes(dialog.LogProgramPassword());
    }
    dialog.SetPasswords(QString(), QString(), QString()); // no typed password outlives the dialog
    return confirmed;
}

} // namespace vireloom
