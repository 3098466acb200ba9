/*
 * Edits the boundary and the two output lists of each temperature range, and keeps the widgets and
 * the sheet's data in step. Activation copies the data into the rows and hides those beyond the
 * number of ranges. Edits write through at once: a typed boundary by OnBoundaryChanged, a moved
 * output by StoreLists. Leaving the page checks the boundaries in use and then stores all the
 * rows. Ranges count from 1 in the method arguments but from 0 in m_rows and boundaries, hence the
 * "range - 1" throughout.
 */
#include "ppsettings.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

#include "boundarytext.h"
#include "psheet.h"
#include "templatewidgets.h"
#include "widgets/messagebox.h"
#include "widgets/stringlist.h"

namespace vireloom {

namespace {

constexpr int kPageId = 3;
constexpr int kRanges = TemperatureTemplate::kRangeCount;
enum Column { kFromColumn, kLowerColumn, kToColumn, kUpperColumn, kTurnOnColumn, kButtonsColumn, kTurnOffColumn };

} // namespace

// Builds the rows for the largest number of ranges once; later only their visibility and contents
// change. Lists and edits stay empty until the first activation.
PpSettings::PpSettings(PSheet& sheet)
    : WizardPage(kPageId, QStringLiteral("Settings -- Template : Temperature (1.0)"))
    , m_sheet(sheet)
{
    setObjectName(QStringLiteral("ppSettings"));
    auto* grid = new QGridLayout;
    // kTurnOnColumn is 4 and serves here as a column span, so the heading covers the four columns
    // left of the "Turn ON" list.
    grid->addWidget(new QLabel(QStringLiteral("Range"), this), 0, kFromColumn, 1, kTurnOnColumn);
    grid->addWidget(new QLabel(QStringLiteral("Turn ON"), this), 0, kTurnOnColumn);
    grid->addWidget(new QLabel(QStringLiteral("Turn OFF"), this), 0, kTurnOffColumn);
    for (int range = 1; range <= kRanges; ++range)
        BuildRow(grid, range);
    grid->setColumnStretch(kTurnOnColumn, 1);
    grid->setColumnStretch(kTurnOffColumn, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
}

void PpSettings::BuildRow(QGridLayout* grid, int range)
{
    Row& row = m_rows[static_cast<size_t>(range - 1)];
    // The first range has no lower boundary and the last no upper one; those pointers stay null,
    // and code that walks the rows must test them.
    if (range > 1) {
        row.from = new QLabel(QStringLiteral("from"), this);
        row.lower = new QLabel(QStringLiteral("---"), this);
        row.lower->setObjectName(QStringLiteral("fromText%1").arg(range));
        row.lower->setMinimumWidth(row.lower->fontMetrics().horizontalAdvance(QStringLiteral("-00000")));
        grid->addWidget(row.from, range, kFromColumn);
        grid->addWidget(row.lower, range, kLowerColumn);
    }
    if (range < kRanges) {
        row.to = new QLabel(QStringLiteral("to"), this);
        row.upper = new QLineEdit(this);
        row.upper->setObjectName(QStringLiteral("boundaryEdit%1").arg(range));
        row.upper->setMaximumWidth(row.upper->fontMetrics().horizontalAdvance(QStringLiteral("-000000")) + 12);
        grid->addWidget(row.to, range, kToColumn);
        grid->addWidget(row.upper, range, kUpperColumn);
        // textChanged also fires for setText, so Load reaches OnBoundaryChanged too.
        connect(row.upper, &QLineEdit::textChanged, this, [this, range] { OnBoundaryChanged(range); });
    }
    row.turnOn = NewListBox(QStringLiteral("turnOnList%1").arg(range), this);
    row.turnOff = NewListBox(QStringLiteral("turnOffList%1").arg(range), this);
    row.toOff = NewButton(QStringLiteral(">>"), QStringLiteral("toOffButton%1").arg(range), this);
    row.toOn = NewButton(QStringLiteral("<<"), QStringLiteral("toOnButton%1").arg(range), this);
    for (QPushButton* button : {row.toOff, row.toOn})
        button->setMaximumWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("<<<<")) + 16);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(row.toOff);
    buttons->addWidget(row.toOn);
    grid->addWidget(row.turnOn, range, kTurnOnColumn);
    grid->addLayout(buttons, range, kButtonsColumn);
    grid->addWidget(row.turnOff, range, kTurnOffColumn);
    const int listHeight = row.turnOn->fontMetrics().lineSpacing() * 4;
    row.turnOn->setMaximumHeight(listHeight);
    row.turnOff->setMaximumHeight(listHeight);
    connect(row.toOff, &QPushButton::clicked, this, [this, range] {
        const Row& moved = m_rows[static_cast<size_t>(range - 1)];
        // The move comes first, because StoreLists reads the list boxes as they stand.
        PSheet::MoveSelected(moved.turnOn, moved.turnOff);
        StoreLists(range);
    });
    connect(row.toOn, &QPushButton::clicked, this, [this, range] {
        const Row& moved = m_rows[static_cast<size_t>(range - 1)];
        PSheet::MoveSelected(moved.turnOff, moved.turnOn);
        StoreLists(range);
    });
}

// Reloads on every activation, so whatever other pages changed in the sheet's data since the last
// visit shows up here.
bool PpSettings::OnSetActive()
{
    m_loaded = true;
    Load();
    ShowRows();
    m_sheet.SetWizardButtons(WizardSheet::Back | WizardSheet::Next);
    return true;
}

// Fills the hidden rows as well, because Store writes every row back. The "from" labels are not
// set here: with boundary 1 at 20, setting row 1's edit fires OnBoundaryChanged, which puts "20"
// into row 2's label. An unchanged text fires nothing, and the label is then already right.
void PpSettings::Load()
{
    const TemperatureTemplate& module = m_sheet.Data();
    for (int range = 1; range <= kRanges; ++range) {
        Row& row = m_rows[static_cast<size_t>(range - 1)];
        if (row.upper != nullptr)
            row.upper->setText(QString::number(module.boundaries[static_cast<size_t>(range - 1)]));
        ShowSorted(row.turnOn, module.TurnOn(range));
        ShowSorted(row.turnOff, module.TurnOff(range));
    }
}

// Rows past the number of ranges are hidden; the last row shown reads "from" only.
void PpSettings::ShowRows()
{
    const int ranges = m_sheet.Data().numberOfRanges;
    for (int range = 1; range <= kRanges; ++range) {
        const Row& row = m_rows[static_cast<size_t>(range - 1)];
        const bool shown = range <= ranges;
        for (QWidget* widget : std::initializer_list<QWidget*>{row.from, row.lower, row.turnOn, row.turnOff, row.toOff,
                                                                row.toOn}) {
            if (widget != nullptr)
                widget->setVisible(shown);
        }
        // Row 1 always ends at boundary 1; a later row only when a range follows it.
        const bool ended = range == 1 || ranges > range;
        // With 3 ranges, rows 1 and 2 show their boundary, row 3 shows none since 3 > 3 fails, and
        // the later rows are hidden whole.
        if (row.upper != nullptr) {
            row.to->setVisible(shown && ended);
            row.upper->setVisible(shown && ended);
        }
    }
}

// Runs for every change of the text, typed or set by Load. Text that does not parse is replaced by
// the last accepted number, which the sheet still holds.
void PpSettings::OnBoundaryChanged(int range)
{
    Row& row = m_rows[static_cast<size_t>(range - 1)];
    int& stored = m_sheet.Data().boundaries[static_cast<size_t>(range - 1)];
    if (const std::optional<int> typed = BoundaryText::WhileTyping(row.upper->text())) {
        stored = *typed;
    } else {
        QApplication::beep();
        // Without the blocker, setText would fire textChanged and enter this method again.
        const QSignalBlocker quiet(row.upper);
        row.upper->setText(QString::number(stored));
    }
    // Index "range" is the next row, as m_rows counts from 0. It exists because the last row has
    // no edit to call this.
    m_rows[static_cast<size_t>(range)].lower->setText(row.upper->text());
}

void PpSettings::StoreLists(int range)
{
    const Row& row = m_rows[static_cast<size_t>(range - 1)];
    StringList turnOn;
    StringList turnOff;
    turnOn.FromListBox(row.turnOn);
    turnOff.FromListBox(row.turnOff);
    m_sheet.Data().TurnOn(range) = turnOn;
    m_sheet.Data().TurnOff(range) = turnOff;
}

bool PpSettings::OnKillActive()
{
    const TemperatureTemplate& module = m_sheet.Data();
    // N ranges use N - 1 boundaries, which make N - 2 neighbouring pairs: 5 ranges compare 1 with
    // 2, 2 with 3 and 3 with 4, while 2 ranges compare nothing. The cap keeps the index on rows
    // that have an edit.
    for (int boundary = 1; boundary <= std::min(module.numberOfRanges, kRanges) - 2; ++boundary) {
        const int lower = BoundaryText::Leading(m_rows[static_cast<size_t>(boundary - 1)].upper->text());
        const int upper = BoundaryText::Leading(m_rows[static_cast<size_t>(boundary)].upper->text());
        // Equal boundaries are refused too: 20 followed by 20 would leave the range between them
        // empty.
        if (lower >= upper) {
            MessageBox::warning(this, QStringLiteral("Vireloom -- Error"),
                                QStringLiteral("Invalid ranges!\r\n\r\nRanges must be in a strictly increasing order."));
            return false;
        }
    }
    Store();
    return true;
}

void PpSettings::Store()
{
    // SaveWorkFile stores this page even if it was never opened; its empty rows would then
    // overwrite the loaded boundaries and lists.
    if (!m_loaded)
        return;
    // Hidden rows go back as well, with the values Load gave them, so lowering the number of
    // ranges does not erase their data here.
    for (int range = 1; range <= kRanges; ++range) {
        const Row& row = m_rows[static_cast<size_t>(range - 1)];
        if (row.upper != nullptr)
            m_sheet.Data().boundaries[static_cast<size_t>(range - 1)] = BoundaryText::Leading(row.upper->text());
        StoreLists(range);
    }
}

} // namespace vireloom
