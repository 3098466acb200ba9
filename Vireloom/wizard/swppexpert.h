#pragma once
// "Vireloom Setup Wizard -- Expert Panel": the controllers and three buttons to the dialogs behind
// the wizard's pages (the controller list window, the PC task settings, the serial set-up).

#include "core/wizard/setupnavigation.h"
#include "widgets/wizardpage.h"

class QGridLayout;

namespace vireloom {

class ControllerListPanel;
class SwPsSetup;

class SwPpExpert : public WizardPage {
    Q_OBJECT

public:
    explicit SwPpExpert(SwPsSetup& sheet);

    bool OnSetActive() override;
    int OnWizardBack() override;

private:
    void AddButton(QGridLayout* grid, const QString& text, const QString& label, const QString& name,
                   SetupNavigation::Action action);
    void Run(SetupNavigation::Action action);

    SwPsSetup& m_sheet;
    ControllerListPanel* m_panel = nullptr;
};

} // namespace vireloom
