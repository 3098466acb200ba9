/*
 * Shows the controller chosen on the list page and runs tasks on it, one per press of Next. The
 * sheet holds the chosen index; entry and Next both look the record up by it, so the page keeps no
 * copy of the name or address beyond the label's text. Entry is refused, by returning false, when
 * the record is missing or access is not granted. The dialogs belong to the sheet, which also says
 * which options can be offered.
 */
#include "swppmodifycontroller.h"

#include <QLabel>
#include <QVBoxLayout>

#include <optional>

#include "core/protocol/latin1.h"
#include "core/records/moorwarden.h"
#include "core/wizard/controllerpaneltexts.h"
#include "core/wizard/controllerwriteaccess.h"
#include "swpssetup.h"
#include "widgets/messagebox.h"
#include "wizardoptiongroup.h"

namespace vireloom {

using Action = SetupNavigation::Action;

SwPpModifyController::SwPpModifyController(SwPsSetup& sheet)
    : WizardPage(SetupNavigation::ModifyPage, QStringLiteral("Vireloom Setup Wizard -- Modify an Existing Controller"))
    , m_sheet(sheet)
{
    setObjectName(QStringLiteral("modifyControllerPage"));
    auto* information = new QGroupBox(QStringLiteral("Controller information"));
    m_controllerText = new QLabel;
    m_controllerText->setObjectName(QStringLiteral("controllerText"));
    m_controllerText->setFrameShape(QFrame::StyledPanel);
    m_controllerText->setFrameShadow(QFrame::Sunken);
    m_controllerText->setTextFormat(Qt::PlainText);
    m_controllerText->setMargin(6);
    (new QVBoxLayout(information))->addWidget(m_controllerText);
    m_options = new WizardOptionGroup(QStringLiteral("What would you like to do?"), SetupNavigation::ModifyOptions());
    const std::vector<SetupNavigation::Option>& options = SetupNavigation::ModifyOptions();
    // A position in ModifyOptions() is also the button's index in the group, so both must come
    // from the same list. An option without a dialog is disabled once here and stays so.
    for (size_t index = 0; index < options.size(); ++index) {
        if (!m_sheet.HasDialog(options[index].action))
            m_options->SetOptionEnabled(static_cast<int>(index), false, SwPsSetup::UnavailableTip());
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(information);
    layout->addWidget(m_options);
    layout->addStretch();
}

// Declined without a valid controller, and without the user's access to it: the access check asks
// for the passwords and tells a wrong one; a controller whose passwords cannot be read is told here.
bool SwPpModifyController::OnSetActive()
{
    const int index = m_sheet.SelectedController();
    const std::optional<ControllerSnapshot> controller = m_sheet.Records().Snapshot(index);
    // No record has this index: the page is refused before its label or the sheet's buttons are
    // touched.
    if (!controller)
        return false;
    m_controllerText->setText(ControllerPanelTexts::ControllerHeading(latin1(controller->name),
                                                                      latin1(controller->addressText))
                                  .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_options->Check(SetupNavigation::ModifyDefaultOption);
    m_sheet.SetWizardButtons(WizardSheet::Back | WizardSheet::Next);
    QString failure;
    if (ControllerWriteAccess::Granted(m_sheet.Records(), index, failure))
        return true;
    // An empty text means there is nothing left to tell, so no second message appears.
    if (!failure.isEmpty())
        MessageBox::warning(this, QStringLiteral("Vireloom Setup Wizard"), failure);
    return false;
}

// Each task's dialog runs on the controller as its record now stands; the page stays for the next.
int SwPpModifyController::OnWizardNext()
{
    const SetupNavigation::Option& option = m_options->CheckedOption();
    const int index = m_sheet.SelectedController();
    const std::optional<ControllerSnapshot> controller = m_sheet.Records().Snapshot(index);
    // Serial setup is run without a controller, so it works even when the snapshot is empty. The
    // other tasks are skipped without one, and option.next is returned either way.
    if (option.action == Action::RunSerialSetup)
        m_sheet.RunDialog(option.action);
    else if (option.action != Action::None && controller)
        m_sheet.RunOnController(option.action, controller->name, controller->addressText, index);
    return option.next;
}

int SwPpModifyController::OnWizardBack()
{
    return SetupNavigation::ListPage;
}

} // namespace vireloom
