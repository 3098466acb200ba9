#include <cstdio>
#include <cstdlib>

#include <QApplication>

#include "core/product/productinfo.h"
#include "managerapp.h"
#include "panel/dlgcontrolpanel.h"
#include "programviewfactory.h"

namespace {

// The program's life: the Control Panel's run, with the application's news routed to it.
int runControlPanel(vireloom::ManagerApp& app)
{
    using vireloom::DlgControlPanel;
    using vireloom::ManagerApp;
    vireloom::ProgramViewFactory views(app);
    DlgControlPanel panel(app, views);
    QObject::connect(&app, &ManagerApp::eventLineAppended, &panel, &DlgControlPanel::AppendEventLine);
    QObject::connect(&app, &ManagerApp::statusTextChanged, &panel, &DlgControlPanel::PostStatusText);
    QObject::connect(&app, &ManagerApp::refreshViewRequested, &panel, &DlgControlPanel::PostRefreshView);
    QObject::connect(&app, &ManagerApp::closeChildDialogsRequested, &panel, &DlgControlPanel::CloseChildDialogs);
    QObject::connect(&app, &ManagerApp::trayIconRequested, &panel, [&panel](int icon) {
        panel.trayIcon().SetIcon(static_cast<vireloom::TrayIcon::Image>(icon));
    });
    QObject::connect(&app, &ManagerApp::showRemoteIoRequested, &panel,
                     [&panel] { panel.PostShowWindows(DlgControlPanel::ViewRemoteIo, 0); });
    return panel.Run();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(vireloom::ProductInfo::organisation());
    QCoreApplication::setApplicationName(vireloom::ProductInfo::application());
    // Hiding or closing the last window must not end the program behind the shut-down's back.
    QApplication::setQuitOnLastWindowClosed(false);

    int result = 0;
    {
        vireloom::ManagerApp app;
        result = app.run(QCoreApplication::arguments().mid(1), runControlPanel);
        // A thread that did not end within the shut-down's bound ends with the process; the
        // settings and the event log are written by now.
        if (app.threadsLeftRunning()) {
            std::fflush(nullptr);
            std::_Exit(result);
        }
    }
    return result;
}
