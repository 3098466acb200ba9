#pragma once
// "Code generation -- Template : Temperature (v1.0)": the module's name and notes; Finish writes
// the work file and hands the code back.

#include "widgets/wizardpage.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace vireloom {

class PSheet;

class PpCodeGeneration : public WizardPage {
    Q_OBJECT

public:
    explicit PpCodeGeneration(PSheet& sheet);

    bool OnSetActive() override;
    /// \brief Stays, saying so, without a module name or notes; otherwise stores them.
    bool OnKillActive() override;
    /// \brief The same check, then the work file written and the code set.
    bool OnWizardFinish() override;

private:
    void UpdateClosingText();

    PSheet& m_sheet;
    QLineEdit* m_name = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    QLabel* m_closing = nullptr;
};

} // namespace vireloom
