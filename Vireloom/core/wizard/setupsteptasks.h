#pragma once
// What the step runner asks of the window it runs in: the dialogs of the steps and the messages.
// The window runs each dialog modally, without a parent.

#include <QString>

#include <string>
#include <vector>

#include "setupsteps.h"

namespace vireloom {

class SetupStepTasks {
public:
    virtual ~SetupStepTasks() = default;
    /// \brief True when the program has the dialog of this task; a step without one is passed over.
    virtual bool HasDialog(SetupSteps::Task task) const = 0;
    /// \brief Runs the dialog of a task that needs no controller (serial set-up, PC tasks); true
    /// when it ended with its OK result.
    virtual bool RunDialog(SetupSteps::Task task) = 0;
    /// \brief Runs the dialog of a task on one controller (modules, data logging, program); true
    /// when it ended with its OK result.
    virtual bool RunControllerDialog(SetupSteps::Task task, const std::string& name, const std::string& addressText,
                                     int index) = 0;
    /// \brief Runs the add-and-scan dialog; false when it did not end with OK. Otherwise \a entries
    /// are its controllers as they answered the identity request, and \a allAnswered says whether
    /// every one did.
    virtual bool AddAndScan(std::vector<std::string>& entries, bool& allAnswered) = 0;
    /// \brief Asks whether controllers that did not answer are to be added anyway; true for Yes.
    virtual bool AddSilentAnyway() = 0;
    /// \brief Runs the pick dialog; false when it did not end with OK, else the picked record's
    /// index in \a index (-1 when none was picked).
    virtual bool PickController(int& index) = 0;
    /// \brief A message box with the exclamation icon.
    virtual void Warn(const QString& caption, const QString& text) = 0;
};

} // namespace vireloom
