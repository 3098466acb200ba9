#include "programviewfactory.h"

#include "appreportsservices.h"
#include "desktopprompts.h"
#include "dlgreports.h"
#include "historyview.h"
#include "processview.h"
#include "remoteioview.h"

namespace vireloom {

/// \brief The Remote I/O window.
std::unique_ptr<RemoteIoView> ProgramViewFactory::createRemoteIo(DlgControlPanel&)
{
    return nullptr;
}

/// \brief The History window.
std::unique_ptr<HistoryView> ProgramViewFactory::createHistory(DlgControlPanel&)
{
    return nullptr;
}

/// \brief The Process window.
std::unique_ptr<ProcessView> ProgramViewFactory::createProcess(DlgControlPanel&)
{
    return nullptr;
}

/// \brief The setup wizard.
void ProgramViewFactory::runSetupWizard(DlgControlPanel&)
{
}

/// \brief The Reports window.
void ProgramViewFactory::runReports()
{
    DesktopPrompts prompts;
    AppReportsServices services(m_app, prompts);
    DlgReports reports(services, prompts);
    reports.exec();
}

} // namespace vireloom
