#pragma once
// The password dialog: three masked fields (read values, write values, log/program) with a
// "Show passwords" switch. The access check asks for the locked levels only; the serial set-up
// edits all three.

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;

namespace vireloom {

class DlgPassword : public QDialog {
    Q_OBJECT

public:
    /// Characters a password field takes (the controller's field holds 16 bytes with its NUL).
    static constexpr int MaxPasswordLength = 15;

    explicit DlgPassword(QWidget* parent = nullptr);

    /// Replaces the title "Vireloom -- Set Passwords" when not empty.
    void SetCaption(const QString& caption);
    /// Bits 1, 2 and 4 enable the read, write and log/program fields.
    void SetEnableMask(int mask);
    void SetPasswords(const QString& read, const QString& write, const QString& logProgram);

    QString ReadPassword() const;
    QString WritePassword() const;
    QString LogProgramPassword() const;

private:
    void onShowPasswordsToggled(bool shown);

    QLineEdit* m_readEdit;
    QLineEdit* m_writeEdit;
    QLineEdit* m_logProgramEdit;
    QCheckBox* m_showPasswords;
};

} // namespace vireloom
