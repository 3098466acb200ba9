#pragma once
// The program's road to the I/O module configuration dialog, for every window that opens it (the
// controller list window, the setup wizard's I/O-module step): the dialog on one controller of
// the application's records, run modally without a parent.

#include <string>

namespace vireloom {

class ManagerApp;

class ConfigureIoOpener {
public:
    explicit ConfigureIoOpener(ManagerApp& app);

    /// \brief Runs the dialog for the controller of record \a index, named and addressed as
    /// entered; its result: 1 after Close, 2 after Esc, -1 when its first read failed.
    int Run(const std::string& name, const std::string& addressText, int index) const;

private:
    ManagerApp& m_app;
};

} // namespace vireloom
