/*
 * Runs the wizard's last page, which collects the module's name and description and finishes the
 * job. Activation fills the edits from the sheet, and leaving the page checks them and stores them
 * back. Finish goes through that same check first, so the work file is written from the texts just
 * entered, and then has the code set. The closing text is enabled or greyed as the edits change,
 * as a hint that both are filled in.
 */
#include "ppcodegeneration.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "psheet.h"
#include "widgets/messagebox.h"

namespace vireloom {

namespace {

constexpr int kPageId = 4;
const QString kCaption = QStringLiteral("Vireloom -- Input Required");

QLabel* newNote(const QString& text, QWidget* parent)
{
    auto* note = new QLabel(text, parent);
    // Plain text keeps QLabel from guessing whether a note is rich text, so its characters and
    // line breaks are shown as written.
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    return note;
}

} // namespace

PpCodeGeneration::PpCodeGeneration(PSheet& sheet)
    : WizardPage(kPageId, QStringLiteral("Code generation -- Template : Temperature (v1.0)"))
    , m_sheet(sheet)
{
    setObjectName(QStringLiteral("ppCodeGeneration"));
    auto* nameGroup = new QGroupBox(QStringLiteral("Module name"), this);
    m_name = new QLineEdit(nameGroup);
    m_name->setObjectName(QStringLiteral("moduleNameEdit"));
    auto* nameLayout = new QVBoxLayout(nameGroup);
    nameLayout->addWidget(m_name);
    nameLayout->addWidget(newNote(QStringLiteral("This name will be displayed in the list of project modules."), nameGroup));

    auto* notesGroup = new QGroupBox(QStringLiteral("Module description"), this);
    m_notes = new QPlainTextEdit(notesGroup);
    m_notes->setObjectName(QStringLiteral("moduleNotesEdit"));
    // Tab moves on to the next control instead of putting a tab character into the notes.
    m_notes->setTabChangesFocus(true);
    auto* notesLayout = new QVBoxLayout(notesGroup);
    notesLayout->addWidget(m_notes);
    notesLayout->addWidget(newNote(
        QStringLiteral("Insert notes, such as dates or places that will help you recall the specifics of this module."),
        notesGroup));

    m_closing = newNote(QStringLiteral("The template\"Temperature (v1.0)\" has successfully completed all the necessary "
                                       "steps.\r\n\r\nClick \"Finish\" below to return to the Vireloom Code Wizard or "
                                       "click \"Back\" to revise your settings."),
                        this);
    m_closing->setObjectName(QStringLiteral("closingText"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(nameGroup);
    layout->addWidget(notesGroup, 1);
    layout->addWidget(m_closing);
    connect(m_name, &QLineEdit::textChanged, this, &PpCodeGeneration::UpdateClosingText);
    connect(m_notes, &QPlainTextEdit::textChanged, this, &PpCodeGeneration::UpdateClosingText);
}

bool PpCodeGeneration::OnSetActive()
{
    m_name->setText(m_sheet.Data().moduleName);
    m_notes->setPlainText(m_sheet.Data().moduleNotes);
    // Setting a text equal to the one already shown need not emit textChanged, as with an empty
    // name on a new module, so the closing text is updated explicitly.
    UpdateClosingText();
    m_sheet.SetWizardButtons(WizardSheet::Back | WizardSheet::Finish);
    return true;
}

void PpCodeGeneration::UpdateClosingText()
{
    // Nothing is trimmed, here or in OnKillActive, so a name made of blanks counts as filled in.
    m_closing->setEnabled(!m_name->text().isEmpty() && !m_notes->toPlainText().isEmpty());
}

bool PpCodeGeneration::OnKillActive()
{
    if (m_name->text().isEmpty()) {
        MessageBox::warning(this, kCaption, QStringLiteral("A module name is required."));
        return false;
    }
    // Stored before the notes are checked, so the new name is already in the sheet even when
    // missing notes keep the grower on the page.
    m_sheet.Data().moduleName = m_name->text();
    if (m_notes->toPlainText().isEmpty()) {
        MessageBox::warning(this, kCaption, QStringLiteral("Module notes are required."));
        return false;
    }
    m_sheet.Data().moduleNotes = m_notes->toPlainText();
    return true;
}

bool PpCodeGeneration::OnWizardFinish()
{
    // Has to come before the save: it moves the edits into the sheet, and without it the file
    // would get the earlier name and notes.
    if (!OnKillActive())
        return false;
    // A failed save has said so; the grower's choices still go back with the code.
    m_sheet.SaveWorkFile(true);
    // The work file does not hold the code, so setting it after the save loses nothing there.
    m_sheet.SetNewCode();
    return true;
}

} // namespace vireloom
