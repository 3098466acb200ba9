#pragma once
// The setup wizard's controller list page: the controllers of the network manager, and the tasks
// on them (add, remove, modify one, PC tasks, the expert panel, close).

#include "widgets/wizardpage.h"

namespace vireloom {

class ControllerListPanel;
class SwPsSetup;
class WizardOptionGroup;

class SwPpStart : public WizardPage {
    Q_OBJECT

public:
    explicit SwPpStart(SwPsSetup& sheet);

    bool OnSetActive() override;
    int OnWizardNext() override;

private:
    void AddControllers();
    bool RemoveSelected();
    void Fill();

    SwPsSetup& m_sheet;
    ControllerListPanel* m_panel = nullptr;
    WizardOptionGroup* m_options = nullptr;
};

} // namespace vireloom
