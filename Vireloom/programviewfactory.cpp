#include "programviewfactory.h"

#include "firstpollscreenshot.h"
#include "history/historywindowview.h"
#include "managerapp.h"
#include "panel/dlgcontrolpanel.h"
#include "panel/historyview.h"
#include "panel/processview.h"
#include "process/processwindowview.h"
#include "programhistoryhost.h"
#include "programprocesshost.h"
#include "programremoteiohost.h"
#include "remoteio/dlgmonitorandremoteio.h"
#include "remoteio/remoteiowindowview.h"
#include "reportsopener.h"
#include "setupwizardopener.h"

namespace vireloom {

ProgramViewFactory::ProgramViewFactory(ManagerApp& app)
    : m_app(app)
{
}

/// \brief The Remote I/O window, redrawn after every poll that got answers.
std::unique_ptr<RemoteIoView> ProgramViewFactory::createRemoteIo(DlgControlPanel& panel)
{
    // In normal mode it is the program's main window, with a task-bar button of its own.
    QWidget* parent = m_app.isFullMode() ? &panel : nullptr;
    auto view = std::make_unique<RemoteIoWindowView>(std::make_unique<ProgramRemoteIoHost>(m_app, panel), parent);
    DlgMonitorAndRemoteIO* dialog = &view->dialog();
    QObject::connect(&m_app, &ManagerApp::pollFinished, dialog, &DlgMonitorAndRemoteIO::OnPollDone);
    const QString screenshot = FirstPollScreenshot::PathFromEnvironment();
    if (!screenshot.isEmpty()) {
        auto* shot = new FirstPollScreenshot(dialog, screenshot, [&panel] {
            if (panel.ShutDown(nullptr))
                panel.EndRun(0);
        }, dialog);
        QObject::connect(&m_app, &ManagerApp::pollFinished, shot, &FirstPollScreenshot::OnPollDone);
    }
    return view;
}

/// \brief The History window (the controllers' logs and their graphs), created hidden with the
/// Control Panel as its parent.
std::unique_ptr<HistoryView> ProgramViewFactory::createHistory(DlgControlPanel& panel)
{
    return std::make_unique<HistoryWindowView>(std::make_unique<ProgramHistoryHost>(m_app, panel), &panel);
}

/// \brief The Process window, created hidden with the Control Panel as its parent.
std::unique_ptr<ProcessView> ProgramViewFactory::createProcess(DlgControlPanel& panel)
{
    return std::make_unique<ProcessWindowView>(std::make_unique<ProgramProcessHost>(m_app, panel), &panel);
}

/// \brief The setup wizard, over the panel.
void ProgramViewFactory::runSetupWizard(DlgControlPanel& panel)
{
    SetupWizardOpener(m_app, panel).Run(&panel);
}

/// \brief The Reports window.
void ProgramViewFactory::runReports()
{
    ReportsOpener(m_app).Run();
}

} // namespace vireloom
