#pragma once

#include <QString>
#include <QStringList>

namespace vireloom {

/// \brief What the Control Panel reads and does with the controller records.
///
/// Bound to the network manager; the records' own locks are taken inside, never across a call.
class ControllerDirectory {
public:
    virtual ~ControllerDirectory() = default;
    /// Rebuilds the records from the application's controller list, resetting them.
    virtual void LoadFromList() = 0;
    /// Rewrites the application's controller list from the records, emptying it first.
    virtual void SaveToList() = 0;
    /// Number of controllers in the records.
    virtual int count() const = 0;
    /// The controller's entry: its name, a blank and its address text in parentheses.
    virtual QString entry(int index) const = 0;
    /// Index of the controller whose entry equals the text, or -1.
    virtual int FindEntry(const QString& entry) const = 0;
    /// Input variable names of all the controller's modules.
    virtual QStringList inputNames(int index) const = 0;
    /// Output variable names of all the controller's modules.
    virtual QStringList outputNames(int index) const = 0;
    /// The controller's logged-variable names.
    virtual QStringList loggedNames(int index) const = 0;
};

} // namespace vireloom
