/*
 * Lists the controllers held in the records and acts on the option checked when Next is pressed.
 * Adding and removing change the records first and then refill the panel, which also settles anew
 * which options are enabled. Modifying only hands the selected index to the sheet, where the
 * modify page picks it up; the remaining options go to the sheet's shared actions.
 */
#include "swppstart.h"

#include <QVBoxLayout>

#include <optional>
#include <string>
#include <vector>

#include "controllerlistpanel.h"
#include "core/protocol/latin1.h"
#include "core/records/moorwarden.h"
#include "core/wizard/controllerlistrewrite.h"
#include "swpssetup.h"
#include "widgets/messagebox.h"
#include "wizardoptiongroup.h"

namespace vireloom {

using Action = SetupNavigation::Action;

SwPpStart::SwPpStart(SwPsSetup& sheet)
    : WizardPage(SetupNavigation::ListPage, QStringLiteral("Vireloom Setup Wizard"))
    , m_sheet(sheet)
{
    setObjectName(QStringLiteral("controllerListPage"));
    m_panel = new ControllerListPanel(sheet.Records());
    m_options = new WizardOptionGroup(QStringLiteral("What would you like to do?"), SetupNavigation::ListOptions());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_panel, 1);
    layout->addWidget(m_options);
}

bool SwPpStart::OnSetActive()
{
    // The records can change between visits, so the list and the options are rebuilt on every
    // entry.
    Fill();
    m_options->Check(0);
    m_sheet.SetWizardButtons(WizardSheet::Back | WizardSheet::Next);
    m_sheet.SetCancelText(QStringLiteral("Done"));
    return true;
}

int SwPpStart::OnWizardNext()
{
    const SetupNavigation::Option& option = m_options->CheckedOption();
    switch (option.action) {
    case Action::AddControllers:
        AddControllers();
        break;
    case Action::RemoveController:
        // Without a selected record or a yes to the question, the wizard stays on this page.
        return RemoveSelected() ? option.next : SetupNavigation::Stay;
    case Action::ModifyController:
        // Must be set before the page change: the modify page reads the index on entry and refuses
        // to open if it finds no record there.
        m_sheet.SetSelectedController(m_panel->SelectedIndex());
        break;
    default:
        m_sheet.RunSharedAction(option.action, Id());
        break;
    }
    return option.next;
}

// Whether every controller answered is not looked at here: the silent ones join as "blank_name".
void SwPpStart::AddControllers()
{
    std::vector<std::string> entries;
    bool allAnswered = true;
    // Cancel leaves the records alone, but OnWizardNext() still returns option.next.
    if (!m_sheet.RunAddScan(entries, allAnswered))
        return;
    m_sheet.Records().AddOrUpdate(entries);
    Fill();
}

// The remaining controllers become the application's list, written from their records, and the
// records are rebuilt from it.
bool SwPpStart::RemoveSelected()
{
    const int index = m_panel->SelectedIndex();
    const std::optional<ControllerSnapshot> controller = m_sheet.Records().Snapshot(index);
    if (!controller)
        return false;
    const QString question = QStringLiteral("Are you sure you want to remove the selected controller (") +
                             latin1(controller->name) + QStringLiteral(") from the list ?");
    if (!MessageBox::askYesNo(this, QStringLiteral("Tessmark -- Confirm"), question, MessageBox::Icon::Question,
                              QMessageBox::No))
        return false;
    ControllerListRewrite::Remove(m_sheet.Records(), index);
    // The panel still shows the rows from before the removal, so it is refilled before anything
    // asks it for SelectedIndex() again.
    Fill();
    return true;
}

// Remove, Modify and PC tasks are offered only while there is a controller.
void SwPpStart::Fill()
{
    const bool any = m_panel->Fill() > 0;
    const std::vector<SetupNavigation::Option>& options = SetupNavigation::ListOptions();
    for (size_t index = 0; index < options.size(); ++index) {
        const SetupNavigation::Option& option = options[index];
        const bool available = m_sheet.HasDialog(option.action);
        // With an empty list and an option that needs a controller, available is true and any is
        // false, so the option is disabled with an empty tip. The tooltip is kept for a dialog the
        // program lacks.
        const bool enabled = available && (any || !SetupNavigation::NeedsController(option));
        m_options->SetOptionEnabled(static_cast<int>(index), enabled, available ? QString() : SwPsSetup::UnavailableTip());
    }
}

} // namespace vireloom
