#pragma once
// The step page's rules without its widgets: which step is shown, what Next and Back do, and when a
// step counts as done. Next runs the step's task unless the user skips it, and moves on only when
// the task's dialog ended with OK; the page stays the same page throughout.

#include "setupsteps.h"

namespace vireloom {

class Moorwarden;
class SetupStepTasks;

class SetupStepRunner {
public:
    SetupStepRunner(Moorwarden& records, SetupStepTasks& tasks);

    /// \brief Shows a step with its text (the text id is 110 plus the step).
    void SetStep(int step, int textId);
    int Step() const { return m_step; }
    int TextId() const { return m_textId; }
    /// \brief The record picked by step 3; -1 when none.
    int SelectedController() const { return m_selectedController; }
    bool IsLastStep() const { return m_step == SetupSteps::Last; }
    /// \brief True when the step has a task and the program has its dialog; a step without one is
    /// passed over as if skipped.
    bool StepRunnable() const;

    /// \brief The page is entered anew: no controller is picked.
    void Activate();
    /// \brief Next, with the skip box as the user left it: runs the step's task unless skipped and
    /// moves on when it is done; true when the wizard went on to the next step.
    bool Next(bool skipChecked);
    /// \brief Back: the previous step; false on step 1, where the wizard leaves the page.
    bool Back();
    /// \brief Runs a step's task; 1 when it was done, 0 when the wizard is to stay on the step.
    int RunStep(int step);

private:
    int AddControllers();
    int PickController();
    int RunOnController(SetupSteps::Task task);

    Moorwarden& m_records;
    SetupStepTasks& m_tasks;
    int m_step = SetupSteps::First;
    int m_textId = SetupSteps::TextIdBase + SetupSteps::First;
    int m_selectedController = -1;
};

} // namespace vireloom
