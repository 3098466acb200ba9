#pragma once
// "Vireloom Setup Wizard": the wizard through which a grower builds and keeps the network of
// controllers. Its first page offers six ways in: the guided set-up of a new network, the task list
// on the existing controllers, the reports, the PC tasks, the expert panel and closing. Every
// change is made at once in the network manager's records; nothing is undone when the wizard is
// left, and whoever runs it takes the records over afterwards (the Control Panel rewrites the
// controller list from them).
//
//     SwPsSetup sheet(QStringLiteral("Vireloom Setup Wizard"), services, panel, 0);
//     sheet.AddPages();
//     sheet.exec();   // the result is not looked at

#include <string>
#include <vector>

#include "core/wizard/setupnavigation.h"
#include "setupwizardservices.h"
#include "widgets/wizardsheet.h"

namespace vireloom {

class Moorwarden;
class SwPpExpert;
class SwPpGeneric;
class SwPpModifyController;
class SwPpStart;
class SwPpWizardMode;

class SwPsSetup : public WizardSheet {
    Q_OBJECT

public:
    SwPsSetup(const QString& caption, SetupWizardServices services, QWidget* parent, int firstPage);
    ~SwPsSetup() override;

    /// \brief Adds the five pages: wizard mode, controller list, modify, expert panel, steps.
    void AddPages();

    Moorwarden& Records() const { return *m_services.network; }
    /// The record the modify page works on; set by the controller list page.
    int SelectedController() const { return m_selectedController; }
    void SetSelectedController(int index) { m_selectedController = index; }
    /// The page Back on the expert panel returns to; set by the page that opens it.
    int ExpertReturnPage() const { return m_expertReturnPage; }
    void SetExpertReturnPage(int pageId) { m_expertReturnPage = pageId; }

    /// \brief True when the program has the dialog of this action.
    bool HasDialog(SetupNavigation::Action action) const;
    /// \brief Runs the dialog of an action that needs no controller; its result (0 without one).
    int RunDialog(SetupNavigation::Action action) const;
    /// \brief Runs the dialog of an action on one controller; its result (0 without one).
    int RunOnController(SetupNavigation::Action action, const std::string& name, const std::string& addressText,
                        int index) const;
    /// \brief Runs the add-and-scan dialog; false unless it ended with OK. Then \a entries are the
    /// controllers it collected, each as it answered its identity request ("blank_name" for a
    /// silent one), and \a allAnswered says whether every one answered.
    bool RunAddScan(std::vector<std::string>& entries, bool& allAnswered) const;
    /// \brief Runs an action that more than one page offers (the reports, the PC tasks, the expert
    /// panel opened from \a fromPage, closing the wizard); false for any other action.
    bool RunSharedAction(SetupNavigation::Action action, int fromPage);
    /// \brief The tooltip of an option or step whose dialog the program does not have.
    static QString UnavailableTip();

    SwPpGeneric& StepPage() const { return *m_steps; }

private:
    const WizardDialogOpener* OpenerOf(SetupNavigation::Action action) const;

    SetupWizardServices m_services;
    int m_selectedController = 0;
    int m_expertReturnPage = SetupNavigation::ListPage;
    SwPpWizardMode* m_mode = nullptr;
    SwPpStart* m_list = nullptr;
    SwPpModifyController* m_modify = nullptr;
    SwPpExpert* m_expert = nullptr;
    SwPpGeneric* m_steps = nullptr;
};

} // namespace vireloom
