/*
 * Offers the ways into the wizard and shows the description of the checked one below them. Next
 * either prepares the step page or leaves the action to the sheet; the page that follows comes
 * from the option itself. Options whose dialog is absent are disabled at construction.
 */
#include "swppwizardmode.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/wizard/setupsteps.h"
#include "swpssetup.h"
#include "swppgeneric.h"
#include "wizardoptiongroup.h"

namespace vireloom {

using Action = SetupNavigation::Action;

SwPpWizardMode::SwPpWizardMode(SwPsSetup& sheet)
    : WizardPage(SetupNavigation::ModePage, QStringLiteral("Vireloom Setup Wizard"))
    , m_sheet(sheet)
{
    setObjectName(QStringLiteral("wizardModePage"));
    m_options = new WizardOptionGroup(QStringLiteral("How would you like the setup wizard to assist you?"),
                                      SetupNavigation::ModeOptions());
    m_description = new QLabel;
    m_description->setObjectName(QStringLiteral("descriptionText"));
    m_description->setFrameShape(QFrame::Box);
    m_description->setWordWrap(true);
    m_description->setMinimumHeight(80);
    m_description->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_description->setMargin(6);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_options);
    layout->addWidget(m_description);
    layout->addStretch();
    const std::vector<SetupNavigation::Option>& options = SetupNavigation::ModeOptions();
    for (size_t index = 0; index < options.size(); ++index) {
        // HasDialog() is also true for actions that have no opener in the sheet, such as
        // StartSteps, so those stay enabled.
        if (!m_sheet.HasDialog(options[index].action))
            m_options->SetOptionEnabled(static_cast<int>(index), false, SwPsSetup::UnavailableTip());
    }
    connect(m_options, &WizardOptionGroup::optionClicked, this, &SwPpWizardMode::ShowDescription);
}

bool SwPpWizardMode::OnSetActive()
{
    m_sheet.SetCancelText(QStringLiteral("Done"));
    m_options->Check(0);
    m_sheet.SetWizardButtons(WizardSheet::Next);
    // Check() does not raise optionClicked, which comes from user clicks alone, so the text is
    // refreshed by hand. This has to follow Check(0) to describe the right option.
    ShowDescription();
    return true;
}

int SwPpWizardMode::OnWizardNext()
{
    const SetupNavigation::Option& option = m_options->CheckedOption();
    switch (option.action) {
    case Action::StartSteps:
        // The step page lives on between visits, so it is put back to the first step before the
        // wizard turns to it.
        m_sheet.StepPage().SetStep(SetupSteps::First, SetupSteps::TextIdBase + SetupSteps::First);
        m_sheet.SetCancelVisible(false);
        break;
    default:
        m_sheet.RunSharedAction(option.action, Id());
        break;
    }
    return option.next;
}

void SwPpWizardMode::ShowDescription()
{
    m_description->setText(m_options->CheckedOption().description);
}

} // namespace vireloom
