/*
 * Maps step numbers to tasks and text ids to texts through two tables that share one order. A step
 * number counts from 1, a text id is 110 more than its step, and a table position is one less than
 * the step, so each lookup converts its argument before reading. Numbers outside the range give
 * None or an empty text instead of reading past a table. Adding or moving a step means changing
 * both tables together, and Last when their number changes.
 */
#include "setupsteps.h"

#include <array>

namespace vireloom {

namespace {

// Kept word for word, slips included: the help pages and the growers' notes quote them.
const std::array<const char*, SetupSteps::Last> StepTexts = {
    "Security comes first.\r\n\r\nThis step configures the security setting of the controller.  Connect the "
    "controller to the serial port of the PC.  Power the controller.  When you click \"Next\" below, a dialog will "
    "open and allow you to set the security parameters and the IP address of the controller.\r\n\r\nRefer to the "
    "help files for more information about the various parameters.",

    "The controller is now ready to communicate on the local area network (LAN).\r\n\r\nConnect the controller to "
    "the LAN using a Ethernet cable.  Refer to the help files if you are using wireless access points, hubs or "
    "switches.\r\n\r\nPower the controller and observe that the LINK light is on.  This is also a good time to "
    "connect the input/output modules to the controller.  Note that the modules may be connected while the "
    "controller remains powered.  This is referred to as \"hot plugging.\"\r\n\r\nWhen you click the \"Next\" "
    "button below, a dialog will ask you to identify the controller.  The remaining steps configure the selected "
    "controller and its input/output modules",

    "This step allows you to select a single controller from the current list of controllers.\r\n\r\nThe "
    "subsequent steps deal with this controller and its input/output modules.  Click the \"Next\" button below to "
    "continue.",

    "You are now ready to register the input/output modules to the controller and congifure the modules.\r\n\r\n"
    "If you have not done so, connect the modules to the controller.  You may connect the sensors to the modules.  "
    "When you click the \"Next\" button below, the selected controller will scan its ports for the connected "
    "input/output modules.  Use the \"Synchronize\" button to register the listed modules with the controller.  "
    "Then, select one module at a time and click \"Configure\" to set the input/output module parameters of the "
    "selected module.  Refer to the help files for more detailed information.",

    "This step configures the data logging tasks on the selected controller.\r\n\r\nData loggingis an advanced "
    "topic.  You may skip this step if you do not plan to log data on the controller.  You may configure data "
    "logging later by using the configuration utility.\r\n\r\nIn order to log data, you must enable the "
    "corresponding inputs and outputs.  The variables are logged by their assigned names.  If you have multiple "
    "modules, make sure you change the names from the given defaults so that they can be distinguished during data "
    "logging.  Names are assigned in the \"Configure IO\" dialog.\r\n\r\nWhen you click the \"Next\" button below, "
    "a dialog will open and allow you to configure the data logging settings.\r\n\r\nRefer to the help files for "
    "more detailed information.",

    "This step configures the automated tasks to be performed by the selected controller.\r\n\r\nThe program "
    "script is a more advanced topic.  You may skip this step if you do not plan to run a program on the "
    "controller.  You may install a program alter by using the configuration utility.\r\n\r\nThe program refers to "
    "the inputs and output variables by their names.  If you have multiple modules, make sure you change the names "
    "from the given defaults so that they can be distinguished during data logging.  Names are assigned in the "
    "\"Configure IO\" dialog.\r\n\r\nWhen you click the \"Next\" button below, a dialog will open and allow you to "
    "configure the automated task settings.\r\n\r\nRefer to the help files for more detailed information.",

    "This step configures the tasks to be performed by the PC.\r\n\r\nThese tasks include sending periodic e-mail "
    "messages, periodically publishing a web page, and data logging on the PC.\r\n\r\nYou may skip this step if "
    "you do not plan to keep a running PC connected to the LAN at all times.  You may configure these options at a "
    "later date.\r\n\r\nWhen you click the \"Next\" button below, a dialog will open and allow you to configure the "
    "PC task settings.\r\n\r\nRefer to the help files for more detailed information.",

    "This concludes the setup steps.\r\n\r\nClick the \"Finish\" button below to return to Vireloom.",
};

// Entry by entry this must follow the order of StepTexts, or a step would describe one dialog and
// open another. The array size rejects a surplus entry at compile time, but a missing one goes
// unnoticed: the rest is filled with the enum's zero value, which is SerialSetup and not None.
constexpr std::array<SetupSteps::Task, SetupSteps::Last> StepTasks = {
    SetupSteps::Task::SerialSetup, SetupSteps::Task::AddController, SetupSteps::Task::PickController,
    SetupSteps::Task::Modules,     SetupSteps::Task::DataLogging,   SetupSteps::Task::Program,
    SetupSteps::Task::PcTasks,     SetupSteps::Task::None,
};

} // namespace

SetupSteps::Task SetupSteps::TaskOf(int step)
{
    // Step 1 reads position 0 and step 8 reads position 7. The range test has to come before the
    // cast, since step 0 would give -1, which turns into a huge unsigned position.
    return step >= First && step <= Last ? StepTasks[static_cast<size_t>(step - First)] : Task::None;
}

bool SetupSteps::NeedsController(Task task)
{
    // These are steps 4 to 6, the same three tasks that SetupStepRunner sends through its check of
    // the picked record. PickController is left out because it makes the pick and does not need
    // one beforehand. A new task that works on a controller has to be added in both places.
    return task == Task::Modules || task == Task::DataLogging || task == Task::Program;
}

QString SetupSteps::Text(int textId)
{
    // Text id 114 gives step 4 and so position 3, the text on registering modules. The base
    // itself, 110, gives step 0 and is turned away below, as is 119, which gives step 9.
    const int step = textId - TextIdBase;
    if (step < First || step > Last)
        return {};
    // A new string is made from the table's characters at each call, so the caller may change or
    // keep it without touching the table. The texts are read as Latin-1, so a character beyond
    // that set would come out wrong if it were added.
    return QString::fromLatin1(StepTexts[static_cast<size_t>(step - First)]);
}

QString SetupSteps::Title(int step)
{
    // Takes the step number and not the text id: 4 gives "Step 4", while 114 would give "Step
    // 114", because the number is not checked against the range here.
    return QStringLiteral("Step %1").arg(step);
}

} // namespace vireloom
