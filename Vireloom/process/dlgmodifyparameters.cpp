/*
 * Lets a user edit a program's parameter values in a table and hands the result to the opener,
 * without writing to the controller. After the first paint, Fill peeks the controller, parses the
 * text into m_parameters and snapshots the values for ReadValues. Cell edits and loaded files then
 * change m_parameters, while m_shownValues keeps the text last put in each Value cell, so that an
 * edit can be told from a mere end of editing. The three must stay in step: whatever changes a
 * shown parameter has to redraw its row too.
 */
#include "dlgmodifyparameters.h"

#include "core/process/numberreading.h"
#include "core/process/parameterfile.h"
#include "core/process/parametersectionreader.h"
#include "core/process/parametertext.h"
#include "core/product/helptopics.h"
#include "core/protocol/latin1.h"
#include "core/records/moorwarden.h"
#include "recordswaitcursor.h"
#include "widgets/afterfirstpaint.h"
#include "widgets/editablelistctrl.h"
#include "widgets/filedialog.h"
#include "widgets/helppages.h"
#include "widgets/inplaceedit.h"
#include "widgets/messagebox.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vireloom {

namespace {

// The order is shared with the header labels and with the text lists given to UpdateRowTexts, so a
// new column has to be added in all of them, before ColumnCount.
enum Column { NameColumn, ValueColumn, HexadecimalColumn, ColumnCount };
const QString kFilter = QStringLiteral("Vireloom backup files (*.qbf);;All files (*)");
const QString kSuffix = QStringLiteral("qbf");
const QString kSaveCaption = QStringLiteral("Vireloom -- save parameter list to file");
const QString kOpenCaption = QStringLiteral("Vireloom -- open parameter list file");
constexpr int kValueWidth = 5;

} // namespace

DlgModifyParameters::DlgModifyParameters(Moorwarden& manager, int controllerIndex, QWidget* parent)
    : QDialog(parent)
    , m_manager(manager)
    , m_index(controllerIndex)
{
    setObjectName(QStringLiteral("DlgModifyParameters"));
    setWindowTitle(QStringLiteral("Vireloom -- Modify parameters"));
    const Controller& controller = m_manager.GetController(m_index);
    m_entry = controller.DisplayName();
    {
        // The lock covers just the copying of the two texts and is released before the window is
        // built.
        const auto lock = m_manager.ReadLock();
        m_name = latin1(controller.Name());
        m_address = latin1(controller.AddressText());
    }
    buildWindow();
    // Reading waits for the controller, so it is put off until the user can see the dialog.
    new AfterFirstPaint(this, [this] { Fill(); });
}

// Takes the values in the order of m_parameters, including those past the last list row.
// ReadParameters uses it for its snapshot, so position i means the same parameter in both vectors
// right after a read.
std::vector<int> DlgModifyParameters::Values() const
{
    std::vector<int> values;
    for (const ProgramParameter& parameter : m_parameters)
        values.push_back(parameter.value);
    return values;
}

void DlgModifyParameters::buildWindow()
{
    m_title = new QLabel(QStringLiteral("Process parameters"), this);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setTextFormat(Qt::PlainText);
    buildList();
    auto* backups = new QGroupBox(QStringLiteral("Backups"), this);
    auto* readFile = new QPushButton(QStringLiteral("Read from file"), backups);
    readFile->setObjectName(QStringLiteral("readFromFileButton"));
    auto* writeFile = new QPushButton(QStringLiteral("Write to file"), backups);
    writeFile->setObjectName(QStringLiteral("writeToFileButton"));
    // Push buttons in a QDialog are auto-default, so Enter could press a focused file button; with
    // that off, Enter is left to the button box.
    for (QPushButton* button : {readFile, writeFile})
        button->setAutoDefault(false);
    auto* backupRow = new QHBoxLayout(backups);
    backupRow->addWidget(readFile);
    backupRow->addWidget(writeFile);
    connect(readFile, &QPushButton::clicked, this, &DlgModifyParameters::OnReadFromFile);
    connect(writeFile, &QPushButton::clicked, this, &DlgModifyParameters::OnWriteToFile);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Help | QDialogButtonBox::Cancel | QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgModifyParameters::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DlgModifyParameters::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { HelpPages::Open(this, HelpTopics::ModifyParameters); });
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(backups);
    bottom->addStretch();
    bottom->addWidget(buttons, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_list, 1);
    layout->addLayout(bottom);
    // The size is 420 x 440 or, in either direction, whatever more the layout asks for; after that
    // the user cannot change it.
    resize(QSize(420, 440).expandedTo(sizeHint()));
    setFixedSize(size());
}

void DlgModifyParameters::buildList()
{
    m_list = new EditableListCtrl(this);
    m_list->setObjectName(QStringLiteral("parameterList"));
    m_list->setShowGrid(true);
    m_list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The row height comes from the font metrics, so the font has to be set first.
    m_list->verticalHeader()->setDefaultSectionSize(m_list->fontMetrics().height() + 4);
    // The columns must exist before they are labelled, as QTableWidget skips labels for columns it
    // does not have.
    m_list->setColumnCount(ColumnCount);
    m_list->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Value"), QStringLiteral("Hexadecimal")});
    m_list->SetColumnEditable(ValueColumn, true);
    m_list->setRowCount(RowCount);
    m_list->setColumnWidth(NameColumn, 100);
    m_list->setColumnWidth(ValueColumn, 100);
    m_list->horizontalHeader()->setStretchLastSection(true);
    connect(m_list, &EditableListCtrl::cellEdited, this, &DlgModifyParameters::OnCellEdited);
}

void DlgModifyParameters::Fill()
{
    m_title->setText(QStringLiteral("Controller : ") + m_name + QStringLiteral("    URL : ") + m_address);
    // A failed read does not end the fill: m_parameters is still empty then, so the loop below
    // draws nothing and the blank list stays open.
    if (!ReadParameters())
        MessageBox::warning(this, QStringLiteral("Vireloom"), QStringLiteral("Cannot receive information."));
    for (int row = 0; row < shownParameters(); ++row)
        showParameterRow(row);
}

bool DlgModifyParameters::ReadParameters()
{
    // The index was taken when the dialog was built, and this runs later, so it is checked again
    // before GetController uses it.
    if (!m_manager.IsValidIndex(m_index))
        return false;
    std::string text;
    {
        // The scope ends the wait cursor on both outcomes, so it is gone before Fill shows its
        // warning.
        const RecordsWaitCursor wait(m_manager);
        if (!m_manager.GetController(m_index).PeekExecution(text, this))
            return false;
    }
    m_parameters = ParameterSectionReader::Read(text);
    // Must follow the parse and precede any edit: this copy is what the user's changes are
    // measured against.
    m_readValues = Values();
    return true;
}

int DlgModifyParameters::shownParameters() const
{
    // With 200 parameters this gives 128, with 12 it gives 12; loops over rows use it so that they
    // overrun neither the list nor m_parameters.
    return std::min(static_cast<int>(m_parameters.size()), RowCount);
}

void DlgModifyParameters::showParameterRow(int row)
{
    const ProgramParameter& parameter = m_parameters.at(static_cast<size_t>(row));
    const QString value = ParameterText::Value(parameter.value, kValueWidth);
    m_list->UpdateRowTexts(row, {latin1(parameter.name), value, ParameterText::Hexadecimal(parameter.value)});
    // Grows the list up to this row with empty texts: with 3 entries and row 5, three are added
    // before entry 5 is set.
    while (m_shownValues.size() <= row)
        m_shownValues.append(QString());
    m_shownValues[row] = value;
}

// The list reports every end of an edit, also one abandoned or one that left the text as it was.
void DlgModifyParameters::OnCellEdited(int row, int column)
{
    if (row < 0 || row >= m_list->rowCount() || column != ValueColumn)
        return;
    QStringList texts;
    m_list->GetRowTexts(row, texts);
    // QStringList::value gives an empty text for a row never shown, so leaving a blank row blank
    // also ends here.
    if (texts.value(ValueColumn) == m_shownValues.value(row))
        return;
    const std::string typed = latin1Bytes(texts.value(ValueColumn));
    // Decimal comes first, so "10" is taken as ten; the hexadecimal reader gets just the texts
    // that are no whole decimal number.
    std::optional<int> value = NumberReading::WholeDecimal(typed);
    if (!value)
        value = NumberReading::WholeHexadecimal(typed);
    // Neither reading worked: the cell goes back to its last accepted text, and the parameter and
    // the Hexadecimal cell keep their values.
    if (!value) {
        MessageBox::warning(this, QStringLiteral("Vireloom"), QStringLiteral("Please enter a decimal or hexadecimal value"));
        texts[ValueColumn] = m_shownValues.value(row);
        m_list->UpdateRowTexts(row, texts);
        return;
    }
    texts[ValueColumn] = ParameterText::Number(*value, kValueWidth);
    texts[HexadecimalColumn] = ParameterText::Hexadecimal(*value);
    m_list->UpdateRowTexts(row, texts);
    while (m_shownValues.size() <= row)
        m_shownValues.append(QString());
    // Holds the reformatted text and not the typed one, because the next end of an edit is
    // compared with what the cell now shows.
    m_shownValues[row] = texts[ValueColumn];
    // A row without a parameter shows what was typed, but there is no parameter to change.
    if (row < shownParameters())
        m_parameters[static_cast<size_t>(row)].value = *value;
}

// Saves the values as edited so far, whether or not OK follows, and includes parameters that have
// no row.
void DlgModifyParameters::OnWriteToFile()
{
    if (m_parameters.empty()) {
        MessageBox::show(this, MessageBox::Icon::Information, kSaveCaption, QStringLiteral("The parameter list is empty."));
        return;
    }
    const QString path = FileDialog::SaveFileName(
        this, QStringLiteral("Vireloom - Select a file to write the parameter list"), kFilter, kSuffix);
    if (path.isEmpty())
        return;
    // Failures are told in a box; a successful save ends silently.
    switch (ParameterFile::Save(path, m_parameters)) {
    case ParameterFile::Outcome::CannotOpen:
        MessageBox::show(this, MessageBox::Icon::Information, kSaveCaption, QStringLiteral("Cannot open the file."));
        break;
    case ParameterFile::Outcome::CannotWrite:
        MessageBox::show(this, MessageBox::Icon::Information, kSaveCaption, QStringLiteral("Cannot write the file."));
        break;
    case ParameterFile::Outcome::Done:
        break;
    }
}

// Nothing goes to the controller here: the values read take effect with OK.
void DlgModifyParameters::OnReadFromFile()
{
    const QString path =
        FileDialog::OpenFileName(this, QStringLiteral("Vireloom - Select a parameter list file"), kFilter, kSuffix);
    if (path.isEmpty())
        return;
    int matched = 0;
    // Load works on m_parameters itself and leaves m_readValues alone, so a loaded value that
    // differs from the controller's counts as a change. Any outcome but Done gets the same message
    // and skips the redraw.
    if (ParameterFile::Load(path, m_parameters, matched) != ParameterFile::Outcome::Done) {
        MessageBox::show(this, MessageBox::Icon::Information, kOpenCaption, QStringLiteral("Cannot open the file."));
        return;
    }
    // Redrawing through showParameterRow also renews m_shownValues, so later edits are compared
    // with the loaded values.
    for (int row = 0; row < shownParameters(); ++row)
        showParameterRow(row);
    // The total counts parameters without a row too, so it can exceed 128.
    MessageBox::show(this, MessageBox::Icon::Information, QStringLiteral("Vireloom -- read parameter list from file"),
                     QStringLiteral("%1 out of %2 parameters matched.").arg(matched).arg(m_parameters.size()));
}

} // namespace vireloom
