/*
 * Asks for one variable name in a modal dialog and keeps it for the caller to read once the dialog
 * was accepted.
 */
#include "dlgaddvariable.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vireloom {

DlgAddVariable::DlgAddVariable(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgAddVariable"));
    setWindowTitle(QStringLiteral("Vireloom -- Add variable"));
    setWindowModality(Qt::WindowModal);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("variableNameEdit"));
    // The edit field itself stops input at 15 characters, so accept() has no length to check.
    m_edit->setMaxLength(kMaxNameLength);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgAddVariable::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DlgAddVariable::reject);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Variable name : "), this));
    row->addWidget(m_edit, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
    m_edit->setFocus();
}

void DlgAddVariable::accept()
{
    // Stored before the base class closes the dialog, so the name is there when exec() returns. An
    // empty field is accepted too, so an empty name does not tell OK from Cancel.
    m_variableName = m_edit->text();
    QDialog::accept();
}

} // namespace vireloom
