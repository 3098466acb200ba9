#pragma once
// "Vireloom Setup Wizard -- Modify an Existing Controller": the tasks on the controller the list
// page picked, run one after another; the page is entered only with the user's write and
// log/program access to it.

#include "widgets/wizardpage.h"

class QLabel;

namespace vireloom {

class SwPsSetup;
class WizardOptionGroup;

class SwPpModifyController : public WizardPage {
    Q_OBJECT

public:
    explicit SwPpModifyController(SwPsSetup& sheet);

    bool OnSetActive() override;
    int OnWizardNext() override;
    int OnWizardBack() override;

private:
    SwPsSetup& m_sheet;
    QLabel* m_controllerText = nullptr;
    WizardOptionGroup* m_options = nullptr;
};

} // namespace vireloom
