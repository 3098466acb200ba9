#pragma once
// The program's road to the controller list window, for every window that opens it (the setup
// wizard's Network step): the window on the application's controller list and network manager,
// with the configuration dialogs it reaches. A dialog of those becomes available by filling its
// opener in Services().

#include "network/setupnetworkservices.h"

class QWidget;

namespace vireloom {

class DlgControlPanel;
class ManagerApp;

class SetupNetworkOpener {
public:
    /// \a panel is the main window: it answers the names the dialogs reached from here ask.
    SetupNetworkOpener(ManagerApp& app, DlgControlPanel& panel);

    /// \brief Runs the window modally over \a parent (none is fine); its result is not used.
    void Run(QWidget* parent) const;
    /// \brief What the window is given.
    SetupNetworkServices Services() const;

private:
    ManagerApp& m_app;
    DlgControlPanel& m_panel;
};

} // namespace vireloom
