/*
 * Adds the temperature options to the shared variable page: how several inputs are combined, the
 * number of ranges and the hysteresis. Each choice by the grower is written to the sheet at once,
 * and Refresh sets the controls from the sheet again whenever the chosen list changes. The control
 * positions double as values, so the order of the entries and the constants of TemperatureTemplate
 * must stay in step.
 */
#include "ppinputs.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "psheet.h"
#include "vireloomcodewizardtemplate.h"

namespace vireloom {

namespace {

constexpr int kPageId = 1;

NetworkVariablesPage::Texts texts()
{
    return {QStringLiteral("Inputs -- Template : Temperature (v1.0)"), QStringLiteral("Inputs"),
            QStringLiteral("Network input variables"), QStringLiteral("At least one input variable must be specified."),
            WizardSheet::Next};
}

} // namespace

PpInputs::PpInputs(PSheet& sheet)
    : NetworkVariablesPage(kPageId, sheet, texts(), &CodeWizardServices::inputNames, false)
{
    setObjectName(QStringLiteral("ppInputs"));
    BuildOptions();
}

void PpInputs::BuildOptions()
{
    QGroupBox* options = Options();
    m_modes = new QButtonGroup(this);
    auto* radios = new QVBoxLayout;
    const QStringList modeTexts{QStringLiteral("use average temperature"), QStringLiteral("Use maximum temperature"),
                                QStringLiteral("Use minimum temperature")};
    // The button ids 0, 1 and 2 equal Average, Maximum and Minimum, so a clicked id can be stored
    // as the mode without a lookup.
    for (int mode = 0; mode < modeTexts.size(); ++mode) {
        auto* radio = new QRadioButton(modeTexts[mode], options);
        radio->setObjectName(QStringLiteral("modeRadio%1").arg(mode));
        m_modes->addButton(radio, mode);
        radios->addWidget(radio);
    }
    m_ranges = new QComboBox(options);
    m_ranges->setObjectName(QStringLiteral("rangesCombo"));
    // The entries start at kDefaultRanges, so index 0 means 2 ranges and index 3 means 5; a
    // changed minimum or maximum needs changed entries.
    m_ranges->addItems({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
    m_hysteresis = new QComboBox(options);
    m_hysteresis->setObjectName(QStringLiteral("hysteresisCombo"));
    // With "none" at index 0, the index is the number of degrees, from 0 to kMaxHysteresis.
    m_hysteresis->addItem(QStringLiteral("none"));
    for (int degrees = 1; degrees <= TemperatureTemplate::kMaxHysteresis; ++degrees)
        m_hysteresis->addItem(QString::number(degrees));
    auto* numbers = new QFormLayout;
    numbers->addRow(QStringLiteral("Number of ranges : "), m_ranges);
    numbers->addRow(QStringLiteral("Hysteresis (degrees) :"), m_hysteresis);
    auto* layout = new QHBoxLayout(options);
    layout->addLayout(radios);
    layout->addStretch();
    layout->addLayout(numbers);

    // activated reports the grower's choices but not setCurrentIndex, so Refresh can set the boxes
    // without writing to the sheet.
    connect(m_ranges, &QComboBox::activated, this,
            [this](int index) { m_sheet.Data().numberOfRanges = index + TemperatureTemplate::kDefaultRanges; });
    connect(m_hysteresis, &QComboBox::activated, this, [this](int index) { m_sheet.Data().hysteresis = index; });
    // The choice goes to the sheet at once, so the refresh after Add or Remove keeps it.
    connect(m_modes, &QButtonGroup::idClicked, this, [this](int mode) { m_sheet.Data().temperatureMode = mode; });
}

void PpInputs::Refresh()
{
    NetworkVariablesPage::Refresh();
    const TemperatureTemplate& module = m_sheet.Data();
    m_ranges->setCurrentIndex(module.numberOfRanges - TemperatureTemplate::kDefaultRanges);
    m_hysteresis->setCurrentIndex(module.hysteresis);
    // Combining needs at least two inputs. With fewer the buttons are disabled, but the mode stays
    // checked and comes back into use when a second input is added.
    const bool several = Chosen().size() > 1;
    for (QAbstractButton* radio : m_modes->buttons())
        radio->setEnabled(several);
    QAbstractButton* chosenMode = m_modes->button(module.temperatureMode);
    if (chosenMode != nullptr) {
        chosenMode->setChecked(true);
    } else if (QAbstractButton* checked = m_modes->checkedButton()) {
        // An exclusive group does not let its checked button be cleared, so exclusivity is lifted
        // for a moment when the sheet's mode matches no button.
        m_modes->setExclusive(false);
        checked->setChecked(false);
        m_modes->setExclusive(true);
    }
}

void PpInputs::Load()
{
    // Options need no code here: ShowChosen ends in this class's Refresh, which takes them from
    // the sheet.
    ShowChosen(m_sheet.Data().inputVariables);
}

void PpInputs::Store()
{
    // Before the first activation the controls do not show the sheet's values yet, and storing
    // them would overwrite the loaded settings.
    if (!Loaded())
        return;
    TemperatureTemplate& module = m_sheet.Data();
    module.inputVariables = Chosen();
    module.numberOfRanges = m_ranges->currentIndex() + TemperatureTemplate::kDefaultRanges;
    module.hysteresis = m_hysteresis->currentIndex();
    // checkedId() is -1 when no button is checked, which the test below turns into Average.
    const int mode = m_modes->checkedId();
    module.temperatureMode = mode == TemperatureTemplate::Maximum || mode == TemperatureTemplate::Minimum
        ? mode : TemperatureTemplate::Average;
}

} // namespace vireloom
