/*
 * Shows a row of controls for each output of a module, and each row has two separate paths. The
 * Used and default controls edit flag bits in the session's configuration: a click stores all
 * rows, then a queued onUpdateControls writes the change to the module and enables the controls.
 * The Turn On and Refresh buttons go through the switcher, which is given showStates to redraw the
 * states from the session's values. Switching is offered only for a used output and only while no
 * configuration change is waiting.
 */
#include "dlgchangeoutputs.h"

#include "core/product/helptopics.h"
#include "core/protocol/latin1.h"
#include "modulesession.h"
#include "widgets/helppages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vireloom {
namespace {

// The point number is also the index of its flag byte. A reference is returned so that
// storeToSheet changes the session's own configuration.
std::uint8_t& configurationByte(ModuleSession& session, int point)
{
    return session.editedConfiguration()[static_cast<std::size_t>(point)];
}

}  // namespace

// The order is the order of the rows on screen, so point 0 comes last with two outputs but first
// with four. Each number also indexes the type's points, the flag bytes and the values.
std::vector<int> DlgChangeOutputs::outputPoints(const ModuleType& type)
{
    switch (type.changeOutputs) {
    case ChangeOutputsLayout::TwoOutputs:
        return {1, 2, 0};
    case ChangeOutputsLayout::FourOutputs:
        return {0, 1, 2, 3, 4};
    case ChangeOutputsLayout::BeeperOnly:
        break;
    }
    return {0};
}

// The session is kept by reference and must outlive the dialog. The rows have to exist before
// loadFromSheet and showStates, which do nothing but walk through m_rows.
DlgChangeOutputs::DlgChangeOutputs(ModuleSession& session, QWidget* parent)
    : QDialog(parent), m_session(session), m_switcher(session), m_grid(new QGridLayout)
{
    setObjectName(QStringLiteral("changeOutputsDialog"));
    setWindowTitle(QStringLiteral("Vireloom Change outputs (%1)").arg(latin1(session.identity().moduleName)));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_grid);
    for (int point : outputPoints(session.type()))
        addRow(point);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close | QDialogButtonBox::Help, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { HelpPages::Open(this, HelpTopics::ChangeOutputs); });
    loadFromSheet();
    showStates();
}

void DlgChangeOutputs::addRow(int point)
{
    // The row is appended at the end of this method, so the count so far is the next free grid
    // line.
    const int line = static_cast<int>(m_rows.size());
    const QString suffix = QString::number(point);
    OutputRow row{point, new QCheckBox(QStringLiteral("Used"), this), nullptr, nullptr,
                  new QPushButton(QStringLiteral("Turn On"), this), new QLineEdit(this),
                  new QPushButton(QStringLiteral("Refresh"), this)};
    // With four outputs one check box holds the default and defaultOff stays null, which is why
    // the other methods test it. The other layouts use a pair of radio buttons.
    if (m_session.type().changeOutputs == ChangeOutputsLayout::FourOutputs) {
        row.defaultOn = new QCheckBox(QStringLiteral("Deafult ON"), this);
    } else {
        row.defaultOn = new QRadioButton(QStringLiteral("Default on"), this);
        row.defaultOff = new QRadioButton(QStringLiteral("Default off"), this);
        // Radio buttons with the same parent exclude one another, so without a group for each row,
        // choosing a default in one row would clear the choice in another.
        auto* group = new QButtonGroup(this);
        group->addButton(row.defaultOn);
        group->addButton(row.defaultOff);
    }
    row.used->setObjectName(QStringLiteral("used") + suffix);
    row.defaultOn->setObjectName(QStringLiteral("defaultOn") + suffix);
    row.turnOn->setObjectName(QStringLiteral("turnOn") + suffix);
    row.state->setObjectName(QStringLiteral("state") + suffix);
    row.refresh->setObjectName(QStringLiteral("refresh") + suffix);
    row.state->setReadOnly(true);
    m_grid->addWidget(new QLabel(latin1(m_session.type().points[point].name), this), line, 0);
    m_grid->addWidget(row.used, line, 1);
    m_grid->addWidget(row.defaultOn, line, 2);
    if (row.defaultOff != nullptr) {
        row.defaultOff->setObjectName(QStringLiteral("defaultOff") + suffix);
        m_grid->addWidget(row.defaultOff, line, 3);
        connect(row.defaultOff, &QAbstractButton::clicked, this, &DlgChangeOutputs::storeToSheet);
    }
    m_grid->addWidget(row.turnOn, line, 4);
    m_grid->addWidget(new QLabel(QStringLiteral("Current state"), this), line, 5);
    m_grid->addWidget(row.state, line, 6);
    m_grid->addWidget(row.refresh, line, 7);
    connect(row.used, &QAbstractButton::clicked, this, &DlgChangeOutputs::storeToSheet);
    connect(row.defaultOn, &QAbstractButton::clicked, this, &DlgChangeOutputs::storeToSheet);
    connect(row.turnOn, &QAbstractButton::clicked, this,
            [this, point] {
                const SwitchPolicies& switching = m_session.type().switching;
                // Point 0 has a switching policy of its own; the other points share one. The point
                // is captured by value because the click comes long after addRow has returned.
                m_switcher.toggle(point, point == 0 ? switching.changeOutputsBeeper : switching.changeOutputsOutput,
                                  [this] { showStates(); });
            });
    connect(row.refresh, &QAbstractButton::clicked, this, [this] { m_switcher.refresh([this] { showStates(); }); });
    m_rows.push_back(row);
}

void DlgChangeOutputs::loadFromSheet()
{
    for (const OutputRow& row : m_rows) {
        // Bit 0 means used and bit 1 means on by default: 0x03 ticks both, 0x01 gives a used
        // output that is off by default.
        const std::uint8_t flags = configurationByte(m_session, row.point);
        row.used->setChecked((flags & 0x01) != 0);
        row.defaultOn->setChecked((flags & 0x02) != 0);
        if (row.defaultOff != nullptr)
            row.defaultOff->setChecked((flags & 0x02) == 0);
    }
    postUpdateControls();
}

void DlgChangeOutputs::storeToSheet()
{
    for (const OutputRow& row : m_rows) {
        std::uint8_t& flags = configurationByte(m_session, row.point);
        // Only the two low bits are replaced. A byte of 0x85 with Used cleared and default on set
        // becomes 0x86, so the upper six bits survive.
        flags = static_cast<std::uint8_t>((flags & ~0x03) | (row.used->isChecked() ? 0x01 : 0) |
                                          (row.defaultOn->isChecked() ? 0x02 : 0));
    }
    postUpdateControls();
}

void DlgChangeOutputs::postUpdateControls()
{
    // Queued, so the update runs from the event loop after the current call has returned; the
    // constructor thus finishes before anything is written to the module.
    QMetaObject::invokeMethod(this, &DlgChangeOutputs::onUpdateControls, Qt::QueuedConnection);
}

void DlgChangeOutputs::onUpdateControls()
{
    // A changed flag goes to the module at once; while it has not been taken, nothing is switched.
    if (m_session.isConfigModified())
        m_session.writeConfiguration();
    // Asked again after the write, because a write that was not taken leaves the configuration
    // modified. Turn On and Refresh then stay disabled, and the next click on a flag control leads
    // to another attempt.
    const bool written = !m_session.isConfigModified();
    for (const OutputRow& row : m_rows) {
        const bool used = row.used->isChecked();
        row.defaultOn->setEnabled(used);
        if (row.defaultOff != nullptr)
            row.defaultOff->setEnabled(used);
        row.state->setEnabled(used);
        row.turnOn->setEnabled(used && written);
        row.refresh->setEnabled(used && written);
    }
}

void DlgChangeOutputs::showStates()
{
    for (const OutputRow& row : m_rows) {
        // A value other than zero counts as on. The button names the opposite action, so an output
        // that is ON offers Turn Off.
        const bool on = m_session.values()[static_cast<std::size_t>(row.point)] != 0;
        row.state->setText(on ? QStringLiteral("ON") : QStringLiteral("OFF"));
        row.turnOn->setText(on ? QStringLiteral("Turn Off") : QStringLiteral("Turn On"));
    }
}

}  // namespace vireloom
