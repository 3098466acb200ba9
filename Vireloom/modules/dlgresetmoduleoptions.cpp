/*
 * Asks whether a module is to be restarted or also reverted to factory settings. Both choices end
 * the dialog as accepted, so the opener must read the revert flag to tell them apart; Cancel
 * rejects.
 */
#include "dlgresetmoduleoptions.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vireloom {

namespace {

// Adding the button to the box's layout moves it from the dialog to the box, which then owns it.
QGroupBox* OptionBox(const QString& title, const QString& text, QPushButton* button, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    auto* label = new QLabel(text, box);
    label->setWordWrap(true);
    auto* row = new QHBoxLayout(box);
    row->addWidget(label, 1);
    row->addWidget(button, 0, Qt::AlignTop);
    return box;
}

} // namespace

DlgResetModuleOptions::DlgResetModuleOptions(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Vireloom Reset Module Options"));
    auto* reset = new QPushButton(QStringLiteral("Reset"), this);
    reset->setObjectName(QStringLiteral("resetButton"));
    // Enter triggers the milder choice. Revert and Cancel are not auto-default, so having the
    // focus does not make Enter press them.
    reset->setDefault(true);
    auto* revert = new QPushButton(QStringLiteral("Revert"), this);
    revert->setObjectName(QStringLiteral("revertButton"));
    revert->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setAutoDefault(false);
    connect(reset, &QPushButton::clicked, this, &QDialog::accept);
    connect(revert, &QPushButton::clicked, this, &DlgResetModuleOptions::OnRevert);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(OptionBox(QStringLiteral("Reset"), QStringLiteral("Clear outputs and restart the module."), reset, this));
    layout->addWidget(OptionBox(QStringLiteral("Revert to factory settings"),
                                QStringLiteral("Erase all configuration data, revert the name to the factory default, "
                                               "clear the outputs, and restart the module."),
                                revert, this));
    layout->addWidget(cancel, 0, Qt::AlignRight);
    setMinimumWidth(420);
}

void DlgResetModuleOptions::OnRevert()
{
    // Set before accept, because the opener reads the flag as soon as exec returns.
    m_revert = 1;
    accept();
}

} // namespace vireloom
