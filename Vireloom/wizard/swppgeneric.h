#pragma once
// The setup wizard's step page: the guided set-up of a new network in eight numbered steps on one
// page. Next runs the step's dialog unless "Skip this step" is ticked and moves on when the dialog
// ended with OK; Back goes a step back, and from step 1 to the first page. The rules are the
// SetupStepRunner's; this page shows them and runs the dialogs.

#include "core/wizard/setupnavigation.h"
#include "core/wizard/setupsteprunner.h"
#include "core/wizard/setupsteptasks.h"
#include "widgets/wizardpage.h"

class QCheckBox;
class QGroupBox;
class QLabel;

namespace vireloom {

class SwPsSetup;

class SwPpGeneric : public WizardPage, private SetupStepTasks {
    Q_OBJECT

public:
    explicit SwPpGeneric(SwPsSetup& sheet);

    /// \brief Shows a step: its frame title, its text and the buttons.
    void SetStep(int step, int textId);
    int Step() const { return m_runner.Step(); }
    int SelectedController() const { return m_runner.SelectedController(); }

    bool OnSetActive() override;
    int OnWizardNext() override;
    int OnWizardBack() override;

private:
    void SetStepTitle();
    void SetStepText();
    void UpdateButtons();

    // SetupStepTasks: the steps' dialogs, each run without a parent.
    bool HasDialog(SetupSteps::Task task) const override;
    bool RunDialog(SetupSteps::Task task) override;
    bool RunControllerDialog(SetupSteps::Task task, const std::string& name, const std::string& addressText,
                             int index) override;
    bool AddAndScan(std::vector<std::string>& entries, bool& allAnswered) override;
    bool AddSilentAnyway() override;
    bool PickController(int& index) override;
    void Warn(const QString& caption, const QString& text) override;

    static SetupNavigation::Action ActionOf(SetupSteps::Task task);
    static QString StepUnavailableText();

    SwPsSetup& m_sheet;
    SetupStepRunner m_runner;
    QGroupBox* m_frame = nullptr;
    QLabel* m_text = nullptr;
    QCheckBox* m_skip = nullptr;
    QLabel* m_unavailable = nullptr;
};

} // namespace vireloom
