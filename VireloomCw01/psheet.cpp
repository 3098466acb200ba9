/*
 * Runs four wizard pages over one template object that the sheet owns and the pages reach through
 * their reference to it. Run adds the pages, loads the work file, and then either sets the code at
 * once or shows the wizard, so the file is read before any page is activated.
 */
#include "psheet.h"

#include "ppcodegeneration.h"
#include "ppinputs.h"
#include "ppoutputs.h"
#include "ppsettings.h"
#include "vireloomcodewizardtemplate.h"
#include "widgets/messagebox.h"
#include "widgets/movelistboxselection.h"
#include "workfile.h"

namespace vireloom {

namespace {

const QString kCaption = QStringLiteral("Vireloom Code Wizard");

} // namespace

PSheet::PSheet(CodeWizardServices* host, QWidget* parent)
    : WizardSheet(QStringLiteral("Vireloom Code Wizard Temperature"), parent)
    , m_host(host)
    , m_parent(parent)
{
    setObjectName(QStringLiteral("templateSheet"));
    // Modal to the host's window only, as the wizard it stands for.
    setWindowModality(Qt::WindowModal);
}

PSheet::~PSheet() = default;

// A second run of one sheet keeps the pages it has.
void PSheet::AddPages()
{
    if (PageCount() > 0)
        return;
    m_inputs = new PpInputs(*this);
    m_outputs = new PpOutputs(*this);
    m_settings = new PpSettings(*this);
    m_codeGeneration = new PpCodeGeneration(*this);
    AddPage(m_inputs);
    AddPage(m_outputs);
    AddPage(m_settings);
    AddPage(m_codeGeneration);
}

int PSheet::Run(int flag)
{
    AddPages();
    LoadWorkFile();
    if (flag != 0) {
        SetNewCode();
        return 1;
    }
    // The pages have nobody to ask for names: they end as cancelled.
    if (m_host == nullptr || m_host->mainWindow() == nullptr)
        return 0;
    return exec() == QDialog::Accepted ? 1 : 0;
}

void PSheet::LoadWorkFile()
{
    // Only the Bad status is reported; any other outcome passes silently. The box belongs to the
    // parent window, as the sheet is not yet shown.
    if (WorkFile::Load(m_data.workFilePath, m_data) == WorkFileCodec::Status::Bad)
        MessageBox::warning(m_parent, kCaption, QStringLiteral("Bad template work file."));
}

bool PSheet::SaveWorkFile(bool pullPages)
{
    // The page pointers are null until AddPages has run, so pulling the pages needs an earlier
    // Run.
    if (pullPages) {
        m_inputs->Store();
        m_outputs->Store();
        m_settings->Store();
    }
    if (WorkFile::Save(m_data.workFilePath, m_data))
        return true;
    MessageBox::warning(this, kCaption, QStringLiteral("Cannot save the template work file."));
    return false;
}

int PSheet::CopySelected(QListWidget* source, QListWidget* target)
{
    // The helper takes the target first, the reverse of this method's order; its last argument
    // says whether the items leave the source.
    return MoveListBoxSelection(target, source, false);
}

int PSheet::MoveSelected(QListWidget* source, QListWidget* target)
{
    return MoveListBoxSelection(target, source, true);
}

} // namespace vireloom
