#pragma once
// The setup wizard's page graph: its five pages, the options each navigation page offers, and for
// every option what Next does and where the wizard goes afterwards. The pages run the actions; the
// graph is decided here.

#include <QString>

#include <vector>

namespace vireloom {

class SetupNavigation {
public:
    // The pages, known by their ids, in the order they are added to the sheet.
    static constexpr int ModePage = 183;
    static constexpr int ListPage = 106;
    static constexpr int ModifyPage = 182;
    static constexpr int ExpertPage = 181;
    static constexpr int StepPage = 184;
    /// Where Next goes after an action that keeps the current page.
    static constexpr int Stay = -1;

    /// What Next does before the wizard moves.
    enum class Action {
        None,
        StartSteps,        ///< the step page starts at step 1; Done is hidden
        RunReports,        ///< the reports window
        RunPcSettings,     ///< the PC task settings
        OpenExpert,        ///< the expert panel returns to the page that opened it
        CloseWizard,       ///< the wizard ends with the Finish result
        AddControllers,    ///< add-and-scan, the controllers found join the records
        RemoveController,  ///< the selected controller leaves the list, after a question
        ModifyController,  ///< the modify page works on the selected controller
        RunSerialSetup,    ///< the serial security set-up
        RunModules,        ///< the I/O modules of the controller
        RunProgram,        ///< its program
        RunDataLogging,    ///< its data logging
        RunControllerList  ///< the controller list window (the expert panel's Network)
    };

    struct Option {
        QString text;
        QString description; ///< shown by the mode page for its checked option
        Action action;
        int next;            ///< the page id after the action, or Stay
    };

    /// \brief The six ways in of the first page, with their descriptions.
    static const std::vector<Option>& ModeOptions();
    /// \brief The tasks of the controller list page.
    static const std::vector<Option>& ListOptions();
    /// \brief The tasks on one controller of the modify page.
    static const std::vector<Option>& ModifyOptions();
    /// \brief The option the modify page checks on every activation (its I/O modules).
    static constexpr int ModifyDefaultOption = 1;
    /// \brief The list page's options that need a controller in the list (remove, modify, PC tasks).
    static bool NeedsController(const Option& option);
};

} // namespace vireloom
