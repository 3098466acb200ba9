#pragma once
// The eight steps of the setup wizard's guided set-up of a new network: the text of each step and
// the task its Next runs (the dialog of that step), in the order a new network is set up.

#include <QString>

namespace vireloom {

class SetupSteps {
public:
    static constexpr int First = 1;
    static constexpr int Last = 8;
    /// A step's text is known by 110 plus its number, as the step page stores it.
    static constexpr int TextIdBase = 110;

    enum class Task {
        SerialSetup,    ///< the serial security set-up
        AddController,  ///< add-and-scan, then the controllers found join the records
        PickController, ///< the controller the later steps work on
        Modules,        ///< its I/O modules
        DataLogging,    ///< its data logging
        Program,        ///< its program
        PcTasks,        ///< the PC's task settings
        None            ///< the closing step
    };

    /// \brief The task of a step; None for the last step and any number outside 1..8.
    static Task TaskOf(int step);
    /// \brief True for the tasks that work on the picked controller.
    static bool NeedsController(Task task);
    /// \brief The text of a text id (111..118); empty for any other.
    static QString Text(int textId);
    /// \brief The frame's title of a step: "Step %d".
    static QString Title(int step);
};

} // namespace vireloom
