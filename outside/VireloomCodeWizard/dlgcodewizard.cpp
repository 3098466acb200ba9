/*
 * Lets the user pick a template, run it on a work file and keep the program it hands back.
 * RunTemplate is the centre: it prepares the work file, then takes the template through Start,
 * SetData, Run, GetData and Stop in that order. A usable result goes into the read-only program
 * view, and saving and copying read it back from there. The list rows and m_templates share one
 * order, which is how a selected row finds its template.
 */
#include "dlgcodewizard.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "codewizardtemplate.h"
#include "core/program/programfile.h"
#include "generatedprogram.h"
#include "widgets/filedialog.h"
#include "widgets/messagebox.h"
#include "workfilepath.h"

namespace vireloom {

namespace {

const QString kCaption = QStringLiteral("Vireloom Code Wizard");

} // namespace

// Takes over the templates but only keeps the services pointer, which must stay valid as long as
// templates can be run.
DlgCodeWizard::DlgCodeWizard(std::vector<std::unique_ptr<CodeWizardTemplate>> templates,
                             CodeWizardServices* services, QString workFolder, QWidget* parent)
    : QDialog(parent)
    , m_templates(std::move(templates))
    , m_services(services)
    , m_workFolder(std::move(workFolder))
{
    setObjectName(QStringLiteral("dlgCodeWizard"));
    setWindowTitle(kCaption);
    // Must come first: the loop below fills the list created here.
    BuildControls();
    for (const auto& loaded : m_templates)
        m_list->addItem(loaded->title());
    // Selecting the first row fires currentRowChanged, which shows its description. With no
    // templates the current row stays -1.
    m_list->setCurrentRow(0);
}

// Defined here, where CodeWizardTemplate is a complete type, as unique_ptr needs in order to
// delete one.
DlgCodeWizard::~DlgCodeWizard() = default;

void DlgCodeWizard::BuildControls()
{
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("templateList"));
    m_list->setMaximumHeight(m_list->fontMetrics().lineSpacing() * 6);
    // Connected before the constructor adds any rows, so the first selection already updates the
    // description.
    connect(m_list, &QListWidget::currentRowChanged, this, &DlgCodeWizard::ShowInfo);
    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("templateInfo"));
    // The text comes from the template; without this QLabel might take it for rich text and
    // interpret its tags.
    m_info->setTextFormat(Qt::PlainText);
    m_info->setWordWrap(true);
    m_moduleName = new QLineEdit(this);
    m_moduleName->setObjectName(QStringLiteral("moduleNameEdit"));
    m_notes = new QPlainTextEdit(this);
    m_notes->setObjectName(QStringLiteral("notesEdit"));
    m_notes->setMaximumHeight(m_notes->fontMetrics().lineSpacing() * 4);
    m_program = new QPlainTextEdit(this);
    m_program->setObjectName(QStringLiteral("programView"));
    // Saving and copying use the text of this view, so read-only keeps it as the template
    // generated it.
    m_program->setReadOnly(true);
    m_program->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_program->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Module name:"), m_moduleName);
    form->addRow(QStringLiteral("Notes:"), m_notes);
    QPushButton* run = AddButton(QStringLiteral("Run template..."), QStringLiteral("runButton"));
    QPushButton* generate = AddButton(QStringLiteral("Generate from work file"), QStringLiteral("generateButton"));
    // Both buttons take the same path; the flag is handed to the template's Run, 0 here and 1 for
    // generating from the work file.
    connect(run, &QPushButton::clicked, this, [this] { RunTemplate(0); });
    connect(generate, &QPushButton::clicked, this, [this] { RunTemplate(1); });
    auto* runRow = new QHBoxLayout;
    runRow->addWidget(run);
    runRow->addWidget(generate);
    runRow->addStretch();

    m_save = AddButton(QStringLiteral("Save as program file..."), QStringLiteral("saveButton"));
    m_copy = AddButton(QStringLiteral("Copy"), QStringLiteral("copyButton"));
    connect(m_save, &QPushButton::clicked, this, &DlgCodeWizard::OnSave);
    connect(m_copy, &QPushButton::clicked, this, &DlgCodeWizard::OnCopy);
    QPushButton* close = AddButton(QStringLiteral("Close"), QStringLiteral("closeButton"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* resultRow = new QHBoxLayout;
    resultRow->addWidget(m_save);
    resultRow->addWidget(m_copy);
    resultRow->addStretch();
    resultRow->addWidget(close);

    // The form and the button rows have no parent until addLayout hands them to this layout.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Templates:"), this));
    layout->addWidget(m_list);
    layout->addWidget(m_info);
    layout->addLayout(form);
    layout->addLayout(runRow);
    layout->addWidget(new QLabel(QStringLiteral("Generated program:"), this));
    // The stretch of 1 gives the program view the extra height when the dialog grows.
    layout->addWidget(m_program, 1);
    layout->addLayout(resultRow);
    // There is nothing to save or copy until RunTemplate has shown a program.
    m_save->setEnabled(false);
    m_copy->setEnabled(false);
    resize(560, 600);
}

QPushButton* DlgCodeWizard::AddButton(const QString& text, const QString& name)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    // Buttons in a QDialog are auto-default, so Enter in the module name field could otherwise
    // press one of them.
    button->setAutoDefault(false);
    return button;
}

void DlgCodeWizard::ShowInfo()
{
    const CodeWizardTemplate* chosen = Chosen();
    m_info->setText(chosen ? chosen->info() : QString());
}

const CodeWizardTemplate* DlgCodeWizard::Chosen() const
{
    // The row is -1 when nothing is selected, so it is tested before the cast to size_t, which
    // would turn it into a huge index.
    const int row = m_list->currentRow();
    return row >= 0 && row < static_cast<int>(m_templates.size()) ? m_templates[static_cast<size_t>(row)].get()
                                                                   : nullptr;
}

// The template reads its work file at each run: an empty one is a new module, a missing one a fault.
QString DlgCodeWizard::PrepareWorkFile(const CodeWizardTemplate& chosen)
{
    const QString path = WorkFilePath::For(m_workFolder, chosen.path(), m_moduleName->text());
    if (path.isEmpty()) {
        MessageBox::warning(this, kCaption, QStringLiteral("Please enter a module name (letters and digits)."));
        return {};
    }
    QFile file(path);
    // The order protects existing work: WriteOnly truncates, so open is reached only for a missing
    // file. The new empty file is closed when this function returns, before the template runs.
    if (!file.exists() && !file.open(QIODevice::WriteOnly)) {
        MessageBox::warning(this, kCaption, QStringLiteral("Cannot create the template work file %1.").arg(path));
        return {};
    }
    return path;
}

// True only when a new program is on show. The flag goes to the template unchanged.
bool DlgCodeWizard::RunTemplate(int flag)
{
    const CodeWizardTemplate* chosen = Chosen();
    if (chosen == nullptr)
        return false;
    // Prepared before Start, so giving up here leaves no template to stop.
    const QString workFile = PrepareWorkFile(*chosen);
    if (workFile.isEmpty())
        return false;
    // The entry points report success as 1. After a failed Start, Stop is not called.
    if (chosen->Start(m_services, this) != 1) {
        MessageBox::warning(this, kCaption, QStringLiteral("The template \"%1\" cannot start.").arg(chosen->title()));
        return false;
    }
    std::optional<GeneratedProgram> program;
    // The template receives the work file, the module name and the notes by position, so their
    // order is fixed. If SetData or Run fails, no message is shown here and program stays empty.
    if (chosen->SetData({workFile, m_moduleName->text().trimmed(), m_notes->toPlainText()}) == 1
        && chosen->Run(flag) == 1) {
        QStringList handedBack;
        int counts[3] = {0, 0, 0};
        // When GetData fails, program stays empty too, so both that and unusable data lead to the
        // one warning below.
        if (chosen->GetData(handedBack, counts) == 1)
            program = GeneratedProgram::FromTemplateData(handedBack, counts);
        if (!program)
            MessageBox::warning(this, kCaption, QStringLiteral("The template handed back no usable program."));
    }
    // Reached on every path after a successful Start, whether or not a program came back.
    chosen->Stop();
    // Returning here leaves an earlier program in the view, still available to save and copy.
    if (!program)
        return false;
    m_program->setPlainText(program->Text());
    m_save->setEnabled(true);
    m_copy->setEnabled(true);
    return true;
}

QString DlgCodeWizard::Program() const
{
    return m_program->toPlainText();
}

void DlgCodeWizard::OnSave()
{
    const QString path = FileDialog::SaveFileName(this, QStringLiteral("Save the generated program"),
                                                  QStringLiteral("Vireloom program files (*.qpf);;All files (*)"),
                                                  QStringLiteral("qpf"));
    // An empty path ends the save without a message; Write is tried only when there is a path.
    if (!path.isEmpty() && !ProgramFile::Write(path, Program()))
        MessageBox::critical(this, QStringLiteral("Vireloom : error"), QStringLiteral("Cannot open program file."));
}

void DlgCodeWizard::OnCopy()
{
    QApplication::clipboard()->setText(Program());
}

} // namespace vireloom
