/*
 * Holds the wizard's pages, the dialog openers and the little state the pages share: the selected
 * controller and where the expert panel returns to. Pages hand over an action and the sheet maps
 * it to an opener, if the program supplied one. AddPages() has to run before exec() and before
 * StepPage(), since the constructor builds no page.
 */
#include "swpssetup.h"

#include "core/product/helptopics.h"
#include "dlgaddscan.h"
#include "swppexpert.h"
#include "swppgeneric.h"
#include "swppmodifycontroller.h"
#include "swppstart.h"
#include "swppwizardmode.h"

namespace vireloom {

using Action = SetupNavigation::Action;

// Pages return SetupNavigation::Stay to a sheet that has its own constant; if the two values
// drifted apart, staying would no longer be understood.
static_assert(SetupNavigation::Stay == WizardSheet::Stay, "a page's Stay is the sheet's");

SwPsSetup::SwPsSetup(const QString& caption, SetupWizardServices services, QWidget* parent, int firstPage)
    : WizardSheet(caption, parent)
    , m_services(std::move(services))
{
    setObjectName(QStringLiteral("setupWizard"));
    SetStartPage(firstPage);
    SetHelpTopic(HelpTopics::SetupWizard);
    resize(640, 480);
}

SwPsSetup::~SwPsSetup() = default;

void SwPsSetup::AddPages()
{
    // Page constructors already call Records() and HasDialog(), so the services, network included,
    // must be in place by now.
    m_mode = new SwPpWizardMode(*this);
    m_list = new SwPpStart(*this);
    m_modify = new SwPpModifyController(*this);
    m_expert = new SwPpExpert(*this);
    m_steps = new SwPpGeneric(*this);
    AddPage(m_mode);
    AddPage(m_list);
    AddPage(m_modify);
    AddPage(m_expert);
    AddPage(m_steps);
}

// Null means that the action has no opener that is called without arguments: it either takes a
// controller or opens nothing here.
const WizardDialogOpener* SwPsSetup::OpenerOf(Action action) const
{
    switch (action) {
    case Action::RunReports:
        return &m_services.openReports;
    case Action::RunPcSettings:
        return &m_services.openPcSettings;
    case Action::RunSerialSetup:
        return &m_services.openSerialSetup;
    case Action::RunControllerList:
        return &m_services.openControllerList;
    default:
        return nullptr;
    }
}

bool SwPsSetup::HasDialog(Action action) const
{
    switch (action) {
    case Action::RunModules:
        return static_cast<bool>(m_services.openModules);
    case Action::RunProgram:
        return static_cast<bool>(m_services.openProgramEditor);
    case Action::RunDataLogging:
        return static_cast<bool>(m_services.openDataLogging);
    default: {
        const WizardDialogOpener* opener = OpenerOf(action);
        // No opener counts as available: CloseWizard gives null and so true, while RunReports with
        // an empty openReports gives false.
        return opener == nullptr || static_cast<bool>(*opener);
    }
    }
}

int SwPsSetup::RunDialog(Action action) const
{
    const WizardDialogOpener* opener = OpenerOf(action);
    // A controller task such as RunModules has no opener here and yields 0; it has to go through
    // RunOnController().
    return opener != nullptr && *opener ? (*opener)() : 0;
}

int SwPsSetup::RunOnController(Action action, const std::string& name, const std::string& addressText,
                               int index) const
{
    if (!HasDialog(action))
        return 0;
    switch (action) {
    case Action::RunModules:
        return m_services.openModules(name, addressText, index);
    case Action::RunProgram:
        return m_services.openProgramEditor(name, addressText);
    case Action::RunDataLogging:
        return m_services.openDataLogging(name, addressText);
    default:
        return RunDialog(action);
    }
}

bool SwPsSetup::RunAddScan(std::vector<std::string>& entries, bool& allAnswered) const
{
    DlgAddScan dialog(Records());
    // Unless the dialog ends with OK, both outputs keep the values the caller gave them.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    allAnswered = dialog.AddFoundControllers() == 1;
    dialog.GetFoundControllers(entries);
    return true;
}

bool SwPsSetup::RunSharedAction(Action action, int fromPage)
{
    switch (action) {
    case Action::RunReports:
    case Action::RunPcSettings:
        RunDialog(action);
        return true;
    case Action::OpenExpert:
        // Only notes the way back; the caller changes the page by returning its option's next.
        SetExpertReturnPage(fromPage);
        return true;
    case Action::CloseWizard:
        EndSheet(QDialog::Accepted);
        return true;
    default:
        return false;
    }
}

QString SwPsSetup::UnavailableTip()
{
    return QStringLiteral("This program cannot open that dialog yet.");
}

} // namespace vireloom
