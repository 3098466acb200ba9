/*
 * Drives the step page as a small state machine made of a step number, its text id and the picked
 * record. Next runs the task of the current step through SetupStepTasks and advances when the
 * result is not 0, while Back moves without running anything. Step 3 stores the picked index, and
 * steps 4 to 6 use it, so they depend on a pick made since the last Activate.
 */
#include "setupsteprunner.h"

#include <optional>
#include <string>
#include <vector>

#include "controllerwriteaccess.h"
#include "core/records/moorwarden.h"
#include "setupsteptasks.h"

namespace vireloom {

namespace {

const QString ProductCaption = QStringLiteral("Vireloom");
const QString WizardCaption = QStringLiteral("Vireloom Setup Wizard");
const QString NotValidText = QStringLiteral("The selected controller is not a valid.");
const QString SelectFirstText =
    QStringLiteral("You must select a controller from the list of controllers.\r\n\r\nClick the \"Back\" button "
                   "to Step 3 to select a controller.");

} // namespace

SetupStepRunner::SetupStepRunner(Moorwarden& records, SetupStepTasks& tasks)
    : m_records(records)
    , m_tasks(tasks)
{
}

void SetupStepRunner::SetStep(int step, int textId)
{
    // Neither value is checked, so the caller must pass a step and a text id that belong together.
    m_step = step;
    m_textId = textId;
}

bool SetupStepRunner::StepRunnable() const
{
    const SetupSteps::Task task = SetupSteps::TaskOf(m_step);
    return task != SetupSteps::Task::None && m_tasks.HasDialog(task);
}

void SetupStepRunner::Activate()
{
    // The step itself is kept. Steps 4 to 6 then refuse to run until step 3 has picked a
    // controller again.
    m_selectedController = -1;
}

bool SetupStepRunner::Next(bool skipChecked)
{
    // Stops before step 9, which has neither a task nor a text.
    if (IsLastStep())
        return false;
    // The skip box is tested first, so a skipped step opens no dialog. Skipping step 3 leaves the
    // pick as it was, possibly -1.
    if (!skipChecked && StepRunnable() && RunStep(m_step) == 0)
        return false;
    // From step 3 this shows step 4 with text id 110 + 1 + 3 = 114.
    SetStep(m_step + 1, SetupSteps::TextIdBase + 1 + m_step);
    return true;
}

bool SetupStepRunner::Back()
{
    if (m_step <= SetupSteps::First)
        return false;
    SetStep(m_step - 1, SetupSteps::TextIdBase + m_step - 1);
    return true;
}

int SetupStepRunner::RunStep(int step)
{
    const SetupSteps::Task task = SetupSteps::TaskOf(step);
    switch (task) {
    case SetupSteps::Task::SerialSetup:
    case SetupSteps::Task::PcTasks:
        return m_tasks.RunDialog(task) ? 1 : 0;
    case SetupSteps::Task::AddController:
        return AddControllers();
    case SetupSteps::Task::PickController:
        return PickController();
    case SetupSteps::Task::Modules:
    case SetupSteps::Task::DataLogging:
    case SetupSteps::Task::Program:
        return RunOnController(task);
    case SetupSteps::Task::None:
        break;
    }
    return 0;
}

// Controllers that did not answer join the list only when the user says so; an empty result
// completes the step without the question.
int SetupStepRunner::AddControllers()
{
    std::vector<std::string> entries;
    bool allAnswered = true;
    if (!m_tasks.AddAndScan(entries, allAnswered))
        return 0;
    // The question is asked only when some controller stayed silent; a refusal leaves the records
    // untouched and the wizard on this step.
    if (!allAnswered && !m_tasks.AddSilentAnyway())
        return 0;
    m_records.AddOrUpdate(entries);
    return 1;
}

int SetupStepRunner::PickController()
{
    int index = -1;
    if (!m_tasks.PickController(index))
        return 0;
    // Stored before the check, so a pick that is refused also replaces the earlier one;
    // RunOnController looks the index up again before using it.
    m_selectedController = index;
    if (m_records.IsValidIndex(index) == 0) {
        m_tasks.Warn(ProductCaption, NotValidText);
        return 0;
    }
    return 1;
}

// The picked record is checked again at every use (the list may have changed since), and the
// user's access to it before a dialog that writes to it opens.
int SetupStepRunner::RunOnController(SetupSteps::Task task)
{
    // An index without a record, such as the initial -1, gives an empty snapshot and ends here,
    // before the access check.
    const std::optional<ControllerSnapshot> controller = m_records.Snapshot(m_selectedController);
    if (!controller) {
        m_tasks.Warn(WizardCaption, SelectFirstText);
        return 0;
    }
    QString failure;
    if (!ControllerWriteAccess::Granted(m_records, m_selectedController, failure)) {
        // An empty text means the user has been told already, so a second message is avoided.
        if (!failure.isEmpty())
            m_tasks.Warn(WizardCaption, failure);
        return 0;
    }
    return m_tasks.RunControllerDialog(task, controller->name, controller->addressText, m_selectedController) ? 1
                                                                                                              : 0;
}

} // namespace vireloom
