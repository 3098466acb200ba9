/*
 * Builds one grid row of widgets for each point selected in the page description and keeps them in
 * step with the point's flag byte in the session's edited configuration. Activation copies bytes
 * to boxes, a click on a box copies the boxes back to bytes, and both then queue a pass that
 * enables or disables the controls. Values take another path: the session reads them, and
 * showValues or showStates formats what it holds. The first row's kind decides for the whole page
 * which option bit, display and switching policy apply.
 */
#include "pppoints.h"

#include "core/protocol/latin1.h"
#include "outputswitcher.h"
#include "psheet.h"
#include "VireloomUdp.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vireloom {
namespace {

// One flag byte per point, indexed by point number. The bits combine: 0x05 on a temperature point
// is used and Fahrenheit, 0x03 on an output is used and on by default.
constexpr std::uint8_t kUsed = 0x01;
constexpr std::uint8_t kDefaultOn = 0x02;
constexpr std::uint8_t kOptionBit2 = 0x04;  // Fahrenheit, or active low
constexpr std::uint8_t kPrescale = 0x08;

QString valueText(int value)
{
    std::string text;
    Udp_GetValueStr(text, value);
    return QString::fromStdString(text);
}

}  // namespace

PpPoints::PpPoints(PSheet& sheet, const PageDescription& description)
    : ModulePage(sheet, description), m_grid(new QGridLayout(this))
{
    // Bit n of points selects point n, so 0x06 gives rows for points 1 and 2. At least one bit
    // must be set, because kind() reads the first row.
    for (int point = 0; point < kModulePointCount; ++point)
        if (((description.points >> point) & 1u) != 0)
            addRow(point);
    if ((description.flags & SingleRefresh) != 0) {
        m_singleRefresh = new QPushButton(QStringLiteral("Refresh"), this);
        m_singleRefresh->setObjectName(QStringLiteral("refresh"));
        m_grid->addWidget(m_singleRefresh, static_cast<int>(m_rows.size()), 0);
        connect(m_singleRefresh, &QPushButton::clicked, this, &PpPoints::onRefresh);
    }
    if ((description.flags & RangeNote) != 0) {
        auto* note = new QLabel(QStringLiteral("(range=0..100)"), this);
        note->setObjectName(QStringLiteral("rangeNote"));
        m_grid->addWidget(note, static_cast<int>(m_rows.size()), 0);
    }
    // The reads that activation asks for end here; the page then shows what they brought.
    connect(&sheet, &PSheet::valuesRead, this, [this] {
        // Point pages listen to the same sheet signal, so one that lies behind another tab ignores
        // it.
        if (!isVisible())
            return;
        if (kind() == PointKind::DigitalInput)
            showValues();
        else
            showStates();
    });
}

// Takes the first row's kind for the page. The page therefore needs at least one row, and rows of
// mixed kinds would share one option bit.
PointKind PpPoints::kind() const
{
    return sheet().session().type().points[m_rows.front().point].kind;
}

// Separates the pages that show an on/off state with a switch button from those that show a
// reading.
bool PpPoints::switches() const
{
    return kind() == PointKind::Output || kind() == PointKind::Beeper;
}

// The row is filled as a local and stored last, so m_rows.size() is still the current grid line
// when addOptions computes it again. The widgets belong to the page as their Qt parent; PointRow
// holds plain pointers, and one left null means the point has no such control.
void PpPoints::addRow(int point)
{
    const ModuleSession& session = sheet().session();
    const QString suffix = QString::number(point);
    const int line = static_cast<int>(m_rows.size());
    PointRow row;
    row.point = point;
    // A point that the module's revision lacks still gets its row, but onUpdateControls keeps it
    // disabled.
    row.present = session.type().pointExists(point, session.identity().revision);
    row.used = new QCheckBox(QStringLiteral("Used"), this);
    row.used->setObjectName(QStringLiteral("used") + suffix);
    row.value = new QLineEdit(this);
    row.value->setObjectName(QStringLiteral("value") + suffix);
    row.value->setReadOnly(true);
    m_grid->addWidget(new QLabel(latin1(session.type().points[point].name), this), line, 0);
    m_grid->addWidget(row.used, line, 1);
    addOptions(row, suffix, line == 0);
    m_grid->addWidget(row.value, line, 5);
    const PointKind pointKind = session.type().points[point].kind;
    if ((description().flags & SingleRefresh) == 0) {
        row.refresh = new QPushButton(QStringLiteral("Refresh"), this);
        row.refresh->setObjectName(QStringLiteral("refresh") + suffix);
        m_grid->addWidget(row.refresh, line, 6);
        connect(row.refresh, &QPushButton::clicked, this, &PpPoints::onRefresh);
    }
    if (pointKind == PointKind::Output || pointKind == PointKind::Beeper) {
        row.turnOn = new QPushButton(QStringLiteral("Turn on"), this);
        row.turnOn->setObjectName(QStringLiteral("turnOn") + suffix);
        m_grid->addWidget(row.turnOn, line, 7);
        // Captures the point number and not the row, because row is a local that ends with this
        // method.
        connect(row.turnOn, &QPushButton::clicked, this, [this, point] { turnOn(point); });
    }
    // clicked fires on user action and not on setChecked, so loadFromSheet can set the boxes
    // without writing them back.
    connect(row.used, &QAbstractButton::clicked, this, &PpPoints::storeToSheet);
    m_rows.push_back(row);
}

// Points of the remaining kinds, such as humidity or the beeper, leave option null; loadFromSheet
// and storeToSheet then skip the option bit.
void PpPoints::addOptions(PointRow& row, const QString& suffix, bool firstRow)
{
    const int line = static_cast<int>(m_rows.size());
    const ModuleType& type = sheet().session().type();
    const PointKind pointKind = type.points[row.point].kind;
    auto addRadioPair = [&](const QString& first, const QString& second) {
        auto* firstButton = new QRadioButton(first, this);
        row.otherOption = new QRadioButton(second, this);
        // Radio buttons with a common parent exclude each other across the whole page; a group per
        // row limits that to the pair.
        auto* group = new QButtonGroup(this);
        group->addButton(firstButton);
        group->addButton(row.otherOption);
        row.option = firstButton;
        row.otherOption->setObjectName(QStringLiteral("otherOption") + suffix);
        m_grid->addWidget(row.otherOption, line, 3);
        connect(row.otherOption, &QAbstractButton::clicked, this, &PpPoints::storeToSheet);
    };
    if (pointKind == PointKind::Temperature) {
        addRadioPair(QStringLiteral("Fahrenheit"), QStringLiteral("Celsius"));
        if ((description().flags & PrescaleBoxes) != 0) {
            row.prescale = new QCheckBox(QStringLiteral("Prescale"), this);
            row.prescale->setObjectName(QStringLiteral("prescale") + suffix);
            m_grid->addWidget(row.prescale, line, 4);
        }
    } else if (pointKind == PointKind::DigitalInput) {
        const bool capital = firstRow && (description().flags & CapitalActiveLow) != 0;
        row.option = new QCheckBox(capital ? QStringLiteral("Active Low") : QStringLiteral("Active low"), this);
    } else if (pointKind == PointKind::Output && type.changeOutputs == ChangeOutputsLayout::FourOutputs) {
        // Both output layouts edit bit 0x02; this one uses a single check box in place of a radio
        // pair.
        row.option = new QCheckBox(QStringLiteral("Deafult ON"), this);
    } else if (pointKind == PointKind::Output) {
        addRadioPair(QStringLiteral("Default on"), QStringLiteral("Default off"));
    }
    if (row.option != nullptr) {
        row.option->setObjectName(QStringLiteral("option") + suffix);
        m_grid->addWidget(row.option, line, 2);
        connect(row.option, &QAbstractButton::clicked, this, &PpPoints::storeToSheet);
    }
}

void PpPoints::initPage()
{
    for (const PointRow& row : m_rows)
        if (row.prescale != nullptr) {
            // The box stays unticked and disabled from here on: onUpdateControls does not touch
            // it, and storeToSheet clears its bit.
            row.prescale->setChecked(false);
            row.prescale->setEnabled(false);
        }
}

/// \brief Loads the boxes from the sheet on every activation; the input, output and alarm pages also read the values.
void PpPoints::setActive()
{
    loadFromSheet();
    // The read is queued, and its result comes back through valuesRead to the handler connected in
    // the constructor.
    if (kind() == PointKind::DigitalInput || switches())
        sheet().postReadValues(false);
}

// A successful Apply ends the wait, so Refresh and Turn on come back without leaving the page.
bool PpPoints::apply()
{
    const bool accepted = ModulePage::apply();
    postUpdateControls();
    return accepted;
}

void PpPoints::loadFromSheet()
{
    const ModuleConfiguration& bytes = sheet().session().editedConfiguration();
    for (const PointRow& row : m_rows) {
        const std::uint8_t flags = bytes[static_cast<std::size_t>(row.point)];
        row.used->setChecked((flags & kUsed) != 0);
        const std::uint8_t optionBit = kind() == PointKind::Output ? kDefaultOn : kOptionBit2;
        if (row.option != nullptr)
            row.option->setChecked((flags & optionBit) != 0);
        // In an exclusive group setChecked(false) cannot clear the checked button; checking its
        // partner does, so a change from the first to the second needs this call.
        if (row.otherOption != nullptr)
            row.otherOption->setChecked((flags & optionBit) == 0);
    }
    postUpdateControls();
}

// Writes the boxes of all rows, whichever one was clicked. Bits without a control here keep their
// value: with Used cleared, 0x81 becomes 0x80.
void PpPoints::storeToSheet()
{
    ModuleConfiguration& bytes = sheet().session().editedConfiguration();
    for (const PointRow& row : m_rows) {
        std::uint8_t& flags = bytes[static_cast<std::size_t>(row.point)];
        flags = static_cast<std::uint8_t>(row.used->isChecked() ? flags | kUsed : flags & ~kUsed);
        const std::uint8_t optionBit = kind() == PointKind::Output ? kDefaultOn : kOptionBit2;
        if (row.option != nullptr)
            flags = static_cast<std::uint8_t>(row.option->isChecked() ? flags | optionBit : flags & ~optionBit);
        if (row.prescale != nullptr)
            flags = static_cast<std::uint8_t>(flags & ~kPrescale);
    }
    postUpdateControls();
    setModified(sheet().session().isConfigModified());
}

// Queued, so the controls change after the current handler has returned and not while a clicked
// box is still delivering its signal.
void PpPoints::postUpdateControls()
{
    QMetaObject::invokeMethod(this, &PpPoints::onUpdateControls, Qt::QueuedConnection);
}

void PpPoints::onUpdateControls()
{
    const bool waiting = sheet().session().isConfigModified();
    for (const PointRow& row : m_rows) {
        const bool used = row.present && row.used->isChecked();
        row.used->setEnabled(row.present);
        for (QWidget* option : {static_cast<QWidget*>(row.option), static_cast<QWidget*>(row.otherOption),
                                static_cast<QWidget*>(row.value)})
            if (option != nullptr)
                option->setEnabled(used);
        // Nothing is read or switched while a change waits to be applied.
        for (QPushButton* button : {row.refresh, row.turnOn})
            if (button != nullptr)
                button->setEnabled(used && !waiting);
    }
}

// Output and beeper pages redraw the states the session already holds, without a new read. The
// others read at once, and input pages pass false where the measured kinds pass true.
void PpPoints::onRefresh()
{
    if (switches()) {
        showStates();
        return;
    }
    const bool digital = kind() == PointKind::DigitalInput;
    sheet().session().readValues(!digital);
    showValues();
}

void PpPoints::showValues()
{
    const PointValues& values = sheet().session().values();
    for (const PointRow& row : m_rows) {
        const int value = values[static_cast<std::size_t>(row.point)];
        if (kind() != PointKind::DigitalInput) {
            // A disabled value box belongs to an unused or absent point, so its text is left as it
            // was.
            if (row.value->isEnabled())
                row.value->setText(valueText(value));
            continue;
        }
        const bool raw = value != 0;
        // Active low inverts the word but not the number: raw 0 with the box ticked shows "ON
        // (0)", raw 1 shows "OFF (1)". addOptions gives input rows their option box, hence no null
        // test.
        const bool shown = row.option->isChecked() ? !raw : raw;
        row.value->setText((shown ? QStringLiteral("ON") : QStringLiteral("OFF")) +
                           (raw ? QStringLiteral(" (1)") : QStringLiteral(" (0)")));
    }
}

void PpPoints::showStates()
{
    // Switch buttons exist on output and beeper rows alone, and the loop below uses them without a
    // null test. The button names the opposite of the state: a value of 1 gives "ON" and "Turn
    // Off".
    if (!switches())
        return;
    const PointValues& values = sheet().session().values();
    for (const PointRow& row : m_rows) {
        const bool on = values[static_cast<std::size_t>(row.point)] != 0;
        row.value->setText(on ? QStringLiteral("ON") : QStringLiteral("OFF"));
        row.turnOn->setText(on ? QStringLiteral("Turn Off") : QStringLiteral("Turn On"));
    }
}

// The value box's enabled state serves as the test for a used and present point. The switcher
// receives showStates as a callback, which redraws the states and button texts from the session's
// values.
void PpPoints::turnOn(int point)
{
    for (const PointRow& row : m_rows)
        if (row.point == point && !row.value->isEnabled())
            return;
    const SwitchPolicies& switching = sheet().session().type().switching;
    const SwitchPolicy& policy = kind() == PointKind::Beeper ? switching.alarmsPage : switching.outputsPage;
    OutputSwitcher(sheet().session()).toggle(point, policy, [this] { showStates(); });
}

}  // namespace vireloom
