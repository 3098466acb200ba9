/*
 * Shows all steps of the guided setup on a single page. m_runner holds the current step and text
 * id and decides where Next and Back lead; the page redraws itself from it through SetStep. The
 * runner is given the page as its partner, and the functions from HasDialog on turn a task into a
 * sheet action or a question to the user and answer plainly with true or false. The skip box is
 * the page's own state and is passed to the runner on Next.
 */
#include "swppgeneric.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "dlgpickcontroller.h"
#include "swpssetup.h"
#include "widgets/messagebox.h"

namespace vireloom {

namespace {

const QString SilentQuestion = QStringLiteral(
    "The selected controller does not respond.\r\n\r\nThe controller may not be powered or connected to the LAN.  "
    "It may also be given an incorrect IP address.  Use the \"Security Settings\" dialog to check the IP address of "
    "the controller.\r\n\r\nDo you want this controller to be added to the current list of controllers anyway ?");

} // namespace

using Action = SetupNavigation::Action;
using Task = SetupSteps::Task;

SwPpGeneric::SwPpGeneric(SwPsSetup& sheet)
    : WizardPage(SetupNavigation::StepPage, QStringLiteral("Vireloom Setup Wizard"))
    , m_sheet(sheet)
    , m_runner(sheet.Records(), *this)
{
    setObjectName(QStringLiteral("stepPage"));
    m_frame = new QGroupBox;
    m_frame->setObjectName(QStringLiteral("stepFrame"));
    m_text = new QLabel;
    m_text->setObjectName(QStringLiteral("stepText"));
    m_text->setWordWrap(true);
    // Keeps the label from taking a text with markup characters for rich text.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // The text takes the whole frame: a wrapped label beside a stretch is given too little height.
    auto* frameLayout = new QVBoxLayout(m_frame);
    frameLayout->addWidget(m_text, 1);
    m_skip = new QCheckBox(QStringLiteral("Skip this step"));
    m_skip->setObjectName(QStringLiteral("skipBox"));
    m_unavailable = new QLabel(StepUnavailableText());
    m_unavailable->setObjectName(QStringLiteral("unavailableText"));
    m_unavailable->setWordWrap(true);
    m_unavailable->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_frame, 1);
    layout->addWidget(m_unavailable);
    layout->addWidget(m_skip);
    connect(m_skip, &QCheckBox::toggled, this, &SwPpGeneric::UpdateButtons);
}

void SwPpGeneric::SetStep(int step, int textId)
{
    // The runner comes first, because the title, the text and the buttons are all read back from
    // it.
    m_runner.SetStep(step, textId);
    SetStepTitle();
    SetStepText();
    UpdateButtons();
}

bool SwPpGeneric::OnSetActive()
{
    m_runner.Activate();
    // A step starts unticked; SetStep ends in UpdateButtons, which ticks the box again when the
    // step's dialog is missing.
    m_skip->setChecked(false);
    SetStep(m_runner.Step(), m_runner.TextId());
    return true;
}

int SwPpGeneric::OnWizardNext()
{
    // When the runner does not move on, the page and its skip box stay as they are. Stay is the
    // answer in both cases, since a new step is shown on this same page.
    if (m_runner.Next(m_skip->isChecked())) {
        m_skip->setChecked(false);
        SetStep(m_runner.Step(), m_runner.TextId());
    }
    return WizardSheet::Stay;
}

int SwPpGeneric::OnWizardBack()
{
    m_skip->setChecked(false);
    // True means that the runner went back to an earlier step, which is shown here; otherwise the
    // page is left for the mode page.
    if (m_runner.Back()) {
        SetStep(m_runner.Step(), m_runner.TextId());
        return WizardSheet::Stay;
    }
    // The Cancel button belongs to the sheet and is shared by its pages, so it is made visible
    // before the mode page takes over.
    m_sheet.SetCancelVisible(true);
    return SetupNavigation::ModePage;
}

void SwPpGeneric::SetStepTitle()
{
    m_frame->setTitle(SetupSteps::Title(m_runner.Step()));
}

void SwPpGeneric::SetStepText()
{
    m_text->setText(SetupSteps::Text(m_runner.TextId()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// A step whose dialog the program lacks is passed over: its skip box stays ticked and locked, and
// the page says why.
void SwPpGeneric::UpdateButtons()
{
    const bool last = m_runner.IsLastStep();
    m_sheet.SetWizardButtons(WizardSheet::Back | (last ? WizardSheet::Finish : WizardSheet::Next));
    // The last step needs no dialog, so it counts as runnable. For an earlier step without a
    // dialog this is false: the box is ticked and locked, the note appears, the text is greyed,
    // and Next passes the tick on to the runner as a skip.
    const bool runnable = last || m_runner.StepRunnable();
    // Ticking the box below would otherwise emit toggled and enter this function again.
    const QSignalBlocker quiet(m_skip);
    if (!runnable)
        m_skip->setChecked(true);
    m_skip->setEnabled(runnable);
    m_skip->setVisible(!last);
    m_unavailable->setVisible(!runnable);
    // Has to follow the forced tick above, which sends no signal that could grey the text later.
    m_text->setEnabled(!m_skip->isChecked());
}

QString SwPpGeneric::StepUnavailableText()
{
    return QStringLiteral("The dialog of this step is not available in this version of Vireloom: the step is "
                          "skipped.  Click \"Next\" to continue.");
}

bool SwPpGeneric::HasDialog(Task task) const
{
    // These two have no sheet action, so ActionOf would give None for them; AddAndScan and
    // PickController serve them instead.
    if (task == Task::AddController || task == Task::PickController)
        return true;
    return m_sheet.HasDialog(ActionOf(task));
}

bool SwPpGeneric::RunDialog(Task task)
{
    // Anything but Accepted counts as not done, a cancelled dialog included.
    return m_sheet.RunDialog(ActionOf(task)) == QDialog::Accepted;
}

bool SwPpGeneric::RunControllerDialog(Task task, const std::string& name, const std::string& addressText, int index)
{
    return m_sheet.RunOnController(ActionOf(task), name, addressText, index) == QDialog::Accepted;
}

bool SwPpGeneric::AddAndScan(std::vector<std::string>& entries, bool& allAnswered)
{
    return m_sheet.RunAddScan(entries, allAnswered);
}

bool SwPpGeneric::AddSilentAnyway()
{
    return MessageBox::askYesNo(this, QStringLiteral("Vireloom"), SilentQuestion, MessageBox::Icon::Warning,
                                QMessageBox::No);
}

// Writes index only after OK, so Cancel leaves the caller's value alone. After OK on an empty list
// it is -1, which the caller has to expect.
bool SwPpGeneric::PickController(int& index)
{
    DlgPickController dialog(m_sheet.Records());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    index = dialog.SelectedIndex();
    return true;
}

void SwPpGeneric::Warn(const QString& caption, const QString& text)
{
    MessageBox::warning(this, caption, text);
}

Action SwPpGeneric::ActionOf(Task task)
{
    switch (task) {
    case Task::SerialSetup:
        return Action::RunSerialSetup;
    case Task::Modules:
        return Action::RunModules;
    case Task::DataLogging:
        return Action::RunDataLogging;
    case Task::Program:
        return Action::RunProgram;
    case Task::PcTasks:
        return Action::RunPcSettings;
    // A new task that runs a sheet dialog needs its own case above, or it ends here as None.
    default:
        return Action::None;
    }
}

} // namespace vireloom
