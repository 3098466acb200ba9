/*
 * Builds a form of three password fields and passes their text in and out. The constructor makes
 * the fields through one helper, so they share masking and length limit, then lays them out and
 * connects the check box and buttons. A caller sets caption, mask and texts before running the
 * dialog and reads the texts back afterwards. Nothing here compares or stores a password.
 */
#include "dlgpassword.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vireloom {

namespace {

QLineEdit* CreatePasswordEdit(const QString& objectName, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setEchoMode(QLineEdit::Password);
    // QLineEdit applies this limit to text set by code as well as to typing: a 20-character
    // password given to SetPasswords is cut to its first 15, and the getters return those 15.
    edit->setMaxLength(DlgPassword::MaxPasswordLength);
    return edit;
}

} // namespace

DlgPassword::DlgPassword(QWidget* parent)
    : QDialog(parent),
      m_readEdit(CreatePasswordEdit(QStringLiteral("readPasswordEdit"), this)),
      m_writeEdit(CreatePasswordEdit(QStringLiteral("writePasswordEdit"), this)),
      m_logProgramEdit(CreatePasswordEdit(QStringLiteral("logProgramPasswordEdit"), this)),
      m_showPasswords(new QCheckBox(QStringLiteral("Show passwords"), this))
{
    setWindowTitle(QStringLiteral("Vireloom -- Set Passwords"));
    m_showPasswords->setObjectName(QStringLiteral("showPasswordsCheckBox"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Enter in a field confirms the dialog.
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Read values :"), this), 0, 0);
    layout->addWidget(m_readEdit, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Write values :"), this), 1, 0);
    layout->addWidget(m_writeEdit, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Log / program :"), this), 2, 0);
    layout->addWidget(m_logProgramEdit, 2, 1);
    layout->addWidget(m_showPasswords, 3, 1);
    layout->addWidget(buttons, 4, 0, 1, 2);

    connect(m_showPasswords, &QCheckBox::toggled, this, &DlgPassword::onShowPasswordsToggled);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // 7 is 1 + 2 + 4, so all three fields can be edited until a caller passes a narrower mask.
    SetEnableMask(7);
}

void DlgPassword::SetCaption(const QString& caption)
{
    if (!caption.isEmpty())
        setWindowTitle(caption);
}

// Each bit is tested on its own: mask 5 enables read and log/program and disables write. A
// disabled field keeps its text, and its getter still returns it.
void DlgPassword::SetEnableMask(int mask)
{
    m_readEdit->setEnabled((mask & 1) != 0);
    m_writeEdit->setEnabled((mask & 2) != 0);
    m_logProgramEdit->setEnabled((mask & 4) != 0);
}

void DlgPassword::SetPasswords(const QString& read, const QString& write, const QString& logProgram)
{
    m_readEdit->setText(read);
    m_writeEdit->setText(write);
    m_logProgramEdit->setText(logProgram);
}

QString DlgPassword::ReadPassword() const
{
    return m_readEdit->text();
}

QString DlgPassword::WritePassword() const
{
    return m_writeEdit->text();
}

QString DlgPassword::LogProgramPassword() const
{
    return m_logProgramEdit->text();
}

// All three fields switch together, so they never differ in masking; only the display changes, not
// the text.
void DlgPassword::onShowPasswordsToggled(bool shown)
{
    const QLineEdit::EchoMode mode = shown ? QLineEdit::Normal : QLineEdit::Password;
    for (QLineEdit* edit : {m_readEdit, m_writeEdit, m_logProgramEdit})
        edit->setEchoMode(mode);
}

} // namespace vireloom
