// The entry points of the code-wizard host, as include/VireloomCodeWizard.h declares them.

#include "VireloomCodeWizard.h"

#include <QDir>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <utility>

#include "codewizardtemplate.h"
#include "dlgcodewizard.h"
#include "templatefolder.h"
#include "widgets/messagebox.h"

using vireloom::CodeWizardServices;
using vireloom::MessageBox;

namespace {

struct HostState {
    QPointer<QWidget> window;
    CodeWizardServices* application = nullptr;
    QString codeWizardFolder;
    QString logFolder;
};

std::optional<HostState>& initialized()
{
    static std::optional<HostState> state;
    return state;
}

const QString kCaption = QStringLiteral("Vireloom Code Wizard");

// The folder must be named absolutely: a relative one would load libraries from wherever the
// program happens to run.
bool folderUsable(QWidget* window, const QString& folder)
{
    if (folder.isEmpty()) {
        MessageBox::warning(window, kCaption, QStringLiteral("No code wizard folder is set."));
        return false;
    }
    if (!QDir::isAbsolutePath(folder)) {
        MessageBox::warning(window, kCaption,
                            QStringLiteral("The code wizard folder \"%1\" is not an absolute path.").arg(folder));
        return false;
    }
    return true;
}

} // namespace

int VireloomDLL_CW_Initialize(QWidget* window, CodeWizardServices* application, QString codeWizardFolder,
                              QString logFolder)
{
    initialized() = HostState{window, application, std::move(codeWizardFolder), std::move(logFolder)};
    return 1;
}

int VireloomDLL_CW_Run()
{
    std::optional<HostState> state = std::exchange(initialized(), std::nullopt);
    if (!state)
        return 0;
    QWidget* window = state->window.data();
    if (!folderUsable(window, state->codeWizardFolder))
        return 0;
    auto templates = vireloom::TemplateFolder::Load(state->codeWizardFolder);
    if (templates.empty()) {
        MessageBox::warning(window, kCaption,
                            QStringLiteral("No code wizard templates were found in %1.").arg(state->codeWizardFolder));
        return 0;
    }
    // The work files are the user's data: beside the logs when a log folder is set.
    const QString workFolder = state->logFolder.isEmpty() ? state->codeWizardFolder : state->logFolder;
    vireloom::DlgCodeWizard dialog(std::move(templates), state->application, workFolder, window);
    dialog.exec();
    return dialog.Program().isEmpty() ? 0 : 1;
}
