#pragma once
// The setup wizard's first page: six ways in, each described below the options.

#include "widgets/wizardpage.h"

class QLabel;

namespace vireloom {

class SwPsSetup;
class WizardOptionGroup;

class SwPpWizardMode : public WizardPage {
    Q_OBJECT

public:
    explicit SwPpWizardMode(SwPsSetup& sheet);

    bool OnSetActive() override;
    int OnWizardNext() override;

private:
    void ShowDescription();

    SwPsSetup& m_sheet;
    WizardOptionGroup* m_options = nullptr;
    QLabel* m_description = nullptr;
};

} // namespace vireloom
