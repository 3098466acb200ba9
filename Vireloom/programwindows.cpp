/*
 * Creates the Control Panel with its view factory, connects the application's signals to it and
 * then hands control to the panel's Run. The connections are made in the constructor, so they are
 * in place before Run starts.
 */
#include "programwindows.h"

#include "demopasswordanswer.h"
#include "managerapp.h"
#include "panel/dlgcontrolpanel.h"
#include "programviewfactory.h"

namespace vireloom {

// The panel is built from *m_views, so m_views must be declared before m_panel in the class;
// members are initialised in that order and destroyed in reverse.
ProgramWindows::ProgramWindows(ManagerApp& app)
    : m_demoPasswords(DemoPasswordAnswer::FromEnvironment())
    , m_views(std::make_unique<ProgramViewFactory>(app))
    , m_panel(std::make_unique<DlgControlPanel>(app, *m_views))
{
    connectApplication(app);
}

// Defaulted here, where the types held by the unique pointers are complete, as deleting them
// requires.
ProgramWindows::~ProgramWindows() = default;

void ProgramWindows::connectApplication(ManagerApp& app)
{
    // The panel is the receiver or context of each connection, so Qt drops them when it is
    // destroyed and the lambdas cannot run with a dangling pointer.
    DlgControlPanel* panel = m_panel.get();
    QObject::connect(&app, &ManagerApp::eventLineAppended, panel, &DlgControlPanel::AppendEventLine);
    QObject::connect(&app, &ManagerApp::statusTextChanged, panel, &DlgControlPanel::PostStatusText);
    QObject::connect(&app, &ManagerApp::refreshViewRequested, panel, &DlgControlPanel::PostRefreshView);
    QObject::connect(&app, &ManagerApp::closeChildDialogsRequested, panel, &DlgControlPanel::CloseChildDialogs);
    QObject::connect(&app, &ManagerApp::trayIconRequested, panel,
                     [panel](int icon) { panel->trayIcon().SetIcon(static_cast<TrayIcon::Image>(icon)); });
    QObject::connect(&app, &ManagerApp::showRemoteIoRequested, panel,
                     [panel] { panel->PostShowWindows(DlgControlPanel::ViewRemoteIo, 0); });
}

int ProgramWindows::Run()
{
    return m_panel->Run();
}

} // namespace vireloom
