/*
 * Collects what the program editor needs from the controller's shared services, the settings and
 * the application, then runs the dialog and returns its result. Everything is built for this one
 * call and ends with it.
 */
#include "programeditoropener.h"

#include "appcodewizardservices.h"
#include "configurecontrolleropener.h"
#include "managerapp.h"
#include "panel/dlgcontrolpanel.h"
#include "program/dlgconfigurecode.h"

namespace vireloom {

ProgramEditorOpener::ProgramEditorOpener(ManagerApp& app, DlgControlPanel& panel)
    : m_app(app)
    , m_panel(panel)
{
}

int ProgramEditorOpener::Run(QWidget* parent, const std::string& name, const std::string& addressText) const
{
    const ConfigureControllerServices shared = ConfigureControllerOpener(m_app, m_panel).Services(name, addressText);
    // Declared before the editor, so it is destroyed after it; the editor's services hold only a
    // pointer to it.
    AppCodeWizardServices codeWizard(m_panel, &m_panel);
    const AppSettings settings = m_app.settings();
    ProgramEditorServices services;
    services.checkAccess = shared.checkAccess;
    services.pcClock = shared.pcClock;
    services.openPeek = shared.openPeek;
    // Captures this opener, which is sufficient because exec does not return before the dialog has
    // ended.
    services.logEvent = [this](const QString& text) { m_app.LogEvent(text); };
    services.codeWizard = &codeWizard;
    services.codeWizardFolder = settings.codeWizardFolder;
    services.logFolder = settings.tasks.logFolder;
    DlgConfigureCode editor(name, addressText, m_app.network(), std::move(services), parent);
    return editor.exec();
}

} // namespace vireloom
