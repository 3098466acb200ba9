/*
 * Puts the controller list and three dialog buttons on one wizard page. Each button carries an
 * action, which Run hands to the sheet; the page itself opens no dialog. The sheet also says which
 * dialogs exist and which page Back leads to.
 */
#include "swppexpert.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controllerlistpanel.h"
#include "swpssetup.h"

namespace vireloom {

using Action = SetupNavigation::Action;

SwPpExpert::SwPpExpert(SwPsSetup& sheet)
    : WizardPage(SetupNavigation::ExpertPage, QStringLiteral("Vireloom Setup Wizard -- Expert Panel"))
    , m_sheet(sheet)
{
    setObjectName(QStringLiteral("expertPage"));
    m_panel = new ControllerListPanel(sheet.Records());
    auto* advanced = new QGroupBox(QStringLiteral("Advanced"));
    auto* grid = new QGridLayout(advanced);
    AddButton(grid, QStringLiteral("&Network"), QStringLiteral("Manage controllers and I/O modules."),
              QStringLiteral("networkButton"), Action::RunControllerList);
    AddButton(grid, QStringLiteral("&PC"), QStringLiteral("Set PC data logging, e-mail, and webpage options."),
              QStringLiteral("pcButton"), Action::RunPcSettings);
    AddButton(grid, QStringLiteral("&Security"), QStringLiteral("Set security options through the serial port."),
              QStringLiteral("securityButton"), Action::RunSerialSetup);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_panel, 1);
    layout->addWidget(advanced);
}

bool SwPpExpert::OnSetActive()
{
    // Filled at every activation, since other pages may have changed the records in between.
    m_panel->Fill();
    // There is no Next or Finish here: the page is left by Back or by closing the wizard.
    m_sheet.SetWizardButtons(WizardSheet::Back);
    return true;
}

int SwPpExpert::OnWizardBack()
{
    return m_sheet.ExpertReturnPage();
}

void SwPpExpert::AddButton(QGridLayout* grid, const QString& text, const QString& label, const QString& name,
                           Action action)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setAutoDefault(false);
    // Asked once, while the page is built, so the sheet must know its dialogs before it creates
    // this page.
    const bool available = m_sheet.HasDialog(action);
    button->setEnabled(available);
    button->setToolTip(available ? QString() : SwPsSetup::UnavailableTip());
    // Every call adds two items, a button and its label, so counts of 0, 2 and 4 give rows 0, 1
    // and 2.
    const int row = grid->count() / 2;
    grid->addWidget(button, row, 0);
    grid->addWidget(new QLabel(label), row, 1);
    connect(button, &QPushButton::clicked, this, [this, action] { Run(action); });
}

// The controller list window may change the list: the panel shows it as it now stands.
void SwPpExpert::Run(Action action)
{
    m_sheet.RunDialog(action);
    // The refill also moves the selection back to the first line.
    if (action == Action::RunControllerList)
        m_panel->Fill();
}

} // namespace vireloom
