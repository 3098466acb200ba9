/*
 * Holds the wizard's navigation as three constant tables, one for each page that offers options. A
 * page shows the texts of its table, and the checked row tells it which action to run and which
 * page id follows. Nothing is run here and no state is kept, so a change of route is a change of a
 * row. The same action may lead to different places from different pages, since the target belongs
 * to the row and not to the action.
 */
#include "setupnavigation.h"

namespace vireloom {

using Action = SetupNavigation::Action;

const std::vector<SetupNavigation::Option>& SetupNavigation::ModeOptions()
{
    // Built on the first call and kept until the program ends, so the returned reference and
    // positions in the table stay valid between calls. Rows with Stay leave the wizard on this
    // page once their action has run; the second row has no action and just moves to the list
    // page.
    static const std::vector<Option> options = {
        {QStringLiteral("Set up a new network (configure new controllers and new modules)"),
         QStringLiteral("This initiates a setup wizard that takes you through the steps of setting up a new network.  "
                        "This option is recommended for new users."),
         Action::StartSteps, StepPage},
        {QStringLiteral("Modify components of the network or add existing controllers to the list"),
         QStringLiteral("Presents a list of tasks so that you can choose the aspects of the network which you want to "
                        "modify."),
         Action::None, ListPage},
        {QStringLiteral("Generate and view system reports and logs"),
         QStringLiteral("This option presents a dialog that allows you to generate and view event logs, system "
                        "reports, and data logs.  This program keeps an event log to keep track of its activities.  "
                        "The report lists all network components.  The event log and the report are useful tools to "
                        "organize and troubleshoot your network."),
         Action::RunReports, Stay},
        {QStringLiteral("Configure PC tasks"),
         QStringLiteral("PC Tasks include data logging on the PC, periodically sending e-mail and publishing web pages "
                        "to your web site.  Refer to the help files for more information."),
         Action::RunPcSettings, Stay},
        {QStringLiteral("Go to the \"Expert\" panel"),
         QStringLiteral("The expert panel is a concise way to configure and modify your network.  It is convenient "
                        "for experienced users."),
         Action::OpenExpert, ExpertPage},
        {QStringLiteral("Close the wizard and return"),
         QStringLiteral("Quits this setup dialog and returns to the previous view."), Action::CloseWizard, Stay},
    };
    return options;
}

// "Remove" comes back to the list page anew only after a removal; the page decides that.
const std::vector<SetupNavigation::Option>& SetupNavigation::ListOptions()
{
    // The descriptions stay empty because the mode page is the one that shows them. The PC task
    // row names ListPage as its target, where the same action on the mode page has Stay.
    static const std::vector<Option> options = {
        {QStringLiteral("Add a new controller"), {}, Action::AddControllers, Stay},
        {QStringLiteral("Remove the selected controller"), {}, Action::RemoveController, ListPage},
        {QStringLiteral("Modify the selected controller"), {}, Action::ModifyController, ModifyPage},
        {QStringLiteral("Configure PC tasks (e-mail, data logging, web publishing, etc.)"), {}, Action::RunPcSettings,
         ListPage},
        {QStringLiteral("Go to the \"Expert\" panel"), {}, Action::OpenExpert, ExpertPage},
        {QStringLiteral("Close the wizard and return"), {}, Action::CloseWizard, Stay},
    };
    return options;
}

const std::vector<SetupNavigation::Option>& SetupNavigation::ModifyOptions()
{
    // The order matters: ModifyDefaultOption is a position in this table, and 1 has to remain the
    // I/O modules row. A row put in above it would change what is checked on activation.
    static const std::vector<Option> options = {
        {QStringLiteral("Configure security settings (through the serial port)"), {}, Action::RunSerialSetup, Stay},
        {QStringLiteral("Configure the I/O modules connected to this controller"), {}, Action::RunModules, Stay},
        {QStringLiteral("Configure automated tasks (code)"), {}, Action::RunProgram, Stay},
        {QStringLiteral("Configure data logging"), {}, Action::RunDataLogging, Stay},
        {QStringLiteral("Select another controller to configure"), {}, Action::None, ListPage},
    };
    return options;
}

bool SetupNavigation::NeedsController(const Option& option)
{
    // The action alone is compared, not the table the option came from. The mode page's PC task
    // row therefore gives true as well, so ask this for options of the list page.
    return option.action == Action::RemoveController || option.action == Action::ModifyController ||
           option.action == Action::RunPcSettings;
}

} // namespace vireloom
