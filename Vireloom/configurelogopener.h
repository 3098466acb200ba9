#pragma once
// The program's road to the data-logging dialog, for every window that opens it (the controller
// configuration dialog's Advanced button, the setup wizard's steps): the dialog on one controller
// of the application's records, run modally without a parent, after the access check of that
// record for writing and for the log (the dialog writes the interval, the clock and the list,
// and resets the log).

#include <string>

#include "logging/configurelogservices.h"

class QWidget;

namespace vireloom {

class ManagerApp;

class ConfigureLogOpener {
public:
    explicit ConfigureLogOpener(ManagerApp& app);

    /// \brief Runs the dialog for the controller named and addressed as entered: 1 after OK, 0
    /// after Cancel, or when the access check was refused (then no dialog is shown).
    int Run(const std::string& name, const std::string& addressText, QWidget* parent = nullptr) const;
    /// \brief What the dialog is given.
    ConfigureLogServices Services() const;

private:
    bool AccessGranted(const std::string& name, const std::string& addressText) const;

    ManagerApp& m_app;
};

} // namespace vireloom
