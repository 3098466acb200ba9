/*
 * Lets the user edit a private copy of a SoilCalibration. Mode buttons, check boxes and number
 * fields all lead to onParameterChange, which moves the widgets' values into the copy, then shows
 * its summary and reads the rows back through showRows. Because values travel both ways, whatever
 * changes the copy directly, such as a new mode or the defaults, must refresh the rows before
 * onParameterChange reads them. OK applies the values one last time; the caller's own object is
 * not written here.
 */
#include "dlgcalibratesoilmoisture.h"

#include "calibrationspinbox.h"
#include "core/product/helptopics.h"
#include "core/protocol/latin1.h"
#include "widgets/helppages.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vireloom {
namespace {

// In the order of the radio buttons: the constructor uses one index for this array, the button
// names and m_modes, so the three must be changed together.
constexpr SoilCalibration::Mode kModes[] = {SoilCalibration::Mode::Incremental,
                                            SoilCalibration::Mode::SlopeAndIntercept, SoilCalibration::Mode::Range};

// The text is converted from Latin-1 and its CR LF line ends become the single newlines that Qt
// text uses.
QString displayed(const std::string& text)
{
    return latin1(text).replace(QStringLiteral("\r\n"),
                                                                                           QStringLiteral("\n"));
}

}  // namespace

// Builds the widgets, connects them, and only then lets values flow. The check boxes are set
// before their signals are connected, and m_initialised holds back onParameterChange until both
// rows exist.
DlgCalibrateSoilMoisture::DlgCalibrateSoilMoisture(int sensorNumber, const SoilCalibration& calibration,
                                                   QWidget* parent)
    : QDialog(parent), m_calibration(calibration),
      m_convert(new QCheckBox(QStringLiteral("Convert to the [0..10] scale"), this)),
      m_filter(new QCheckBox(QStringLiteral("Filter out noise (signal conditioning)"), this)),
      m_defaults(new QPushButton(QStringLiteral("Defaults"), this)), m_summary(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("calibrationDialog"));
    setWindowTitle(QStringLiteral("Vireloom -- Calibrate soil moisture sensor %1").arg(sensorNumber));
    m_convert->setObjectName(QStringLiteral("convert"));
    m_filter->setObjectName(QStringLiteral("filter"));
    m_defaults->setObjectName(QStringLiteral("defaults"));
    m_summary->setObjectName(QStringLiteral("summary"));
    m_summary->setReadOnly(true);
    m_convert->setChecked(calibration.convert());
    m_filter->setChecked(calibration.filter());

    auto* modeBox = new QGroupBox(QStringLiteral("Calibration mode"), this);
    auto* modeLayout = new QVBoxLayout(modeBox);
    const QString modeNames[] = {QStringLiteral("Incremental calibration"),
                                 QStringLiteral("Slope and intercept calibration"), QStringLiteral("Range calibration")};
    for (std::size_t index = 0; index < m_modes.size(); ++index) {
        m_modes[index] = new QRadioButton(modeNames[index], modeBox);
        m_modes[index]->setObjectName(QStringLiteral("mode%1").arg(index));
        modeLayout->addWidget(m_modes[index]);
        // clicked comes from the user's action, not from setChecked, so checking a button in code
        // does not choose its mode. The index is captured by value because the loop variable is
        // gone when the click arrives.
        connect(m_modes[index], &QRadioButton::clicked, this, [this, index] { chooseMode(kModes[index]); });
    }
    auto* parameterBox = new QGroupBox(QStringLiteral("Parameters"), this);
    auto* grid = new QGridLayout(parameterBox);
    for (std::size_t index = 0; index < m_rows.size(); ++index) {
        ParameterRow& row = m_rows[index];
        row = {new QLabel(parameterBox), new QLineEdit(parameterBox), new CalibrationSpinBox(parameterBox)};
        row.current->setReadOnly(true);
        row.edit->setObjectName(QStringLiteral("new%1").arg(index + 1));
        grid->addWidget(row.label, static_cast<int>(index), 0);
        grid->addWidget(row.current, static_cast<int>(index), 1);
        grid->addWidget(row.edit, static_cast<int>(index), 2);
        // With QSpinBox's default keyboard tracking this fires while the user types, so the
        // summary follows each valid intermediate number.
        connect(row.edit, &QSpinBox::valueChanged, this, &DlgCalibrateSoilMoisture::onParameterChange);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    auto* layout = new QVBoxLayout(this);
    for (QWidget* widget : {static_cast<QWidget*>(m_convert), static_cast<QWidget*>(m_filter),
                            static_cast<QWidget*>(modeBox), static_cast<QWidget*>(parameterBox),
                            static_cast<QWidget*>(m_defaults), static_cast<QWidget*>(m_summary),
                            static_cast<QWidget*>(buttons)})
        layout->addWidget(widget);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgCalibrateSoilMoisture::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { HelpPages::Open(this, HelpTopics::SoilCalibration); });
    connect(m_defaults, &QPushButton::clicked, this, &DlgCalibrateSoilMoisture::onDefaults);
    connect(m_convert, &QCheckBox::clicked, this, &DlgCalibrateSoilMoisture::onParameterChange);
    connect(m_filter, &QCheckBox::clicked, this, &DlgCalibrateSoilMoisture::onParameterChange);

    // The dialog opens in incremental mode whatever mode the given calibration had. Since
    // setChecked sends no clicked signal, chooseMode is called by hand below, and after
    // m_initialised is set, or the summary would stay empty.
    m_modes[0]->setChecked(true);
    m_initialised = true;
    chooseMode(SoilCalibration::Mode::Incremental);
}

// The controls follow the Convert box only here and when a mode is chosen, as the dialog always did.
void DlgCalibrateSoilMoisture::enableCalibrationControls()
{
    const bool enabled = m_convert->isChecked();
    for (const ParameterRow& row : m_rows) {
        row.current->setEnabled(enabled);
        row.edit->setEnabled(enabled);
    }
    for (QRadioButton* mode : m_modes)
        mode->setEnabled(enabled);
    m_defaults->setEnabled(enabled);
}

// The order matters: the mode is set first so that showRows loads that mode's values into the
// fields, and onParameterChange then reads those. Without the showRows between them, the numbers
// of the previous mode would be applied to the new one.
void DlgCalibrateSoilMoisture::chooseMode(SoilCalibration::Mode mode)
{
    enableCalibrationControls();
    m_calibration.setMode(mode);
    showRows();
    onParameterChange();
}

void DlgCalibrateSoilMoisture::showRows()
{
    for (std::size_t index = 0; index < m_rows.size(); ++index) {
        const SoilCalibration::Row values = m_calibration.row(static_cast<int>(index));
        const ParameterRow& row = m_rows[index];
        // Setting the first field would otherwise emit valueChanged and run onParameterChange
        // while the second still held its old number, and that would call showRows again from
        // within itself. The blocker lasts for one pass of the loop.
        const QSignalBlocker blocker(row.edit);
        row.label->setText(latin1(values.label));
        row.current->setText(QString::number(values.value));
        // This limits the arrows only. The setValue below is bounded by the wider typed range, so
        // a value outside the step range is still shown as it is.
        row.edit->setStepRange(values.spinMinimum, values.spinMaximum);
        row.edit->setValue(values.value);
    }
}

// Applies both fields together, even when just one changed. The last argument is false here and
// true in accept. The rows are shown again afterwards, so they hold what the calibration kept, not
// necessarily what was typed.
void DlgCalibrateSoilMoisture::onParameterChange()
{
    if (!m_initialised)
        return;
    m_calibration.setConvert(m_convert->isChecked());
    m_calibration.setFilter(m_filter->isChecked());
    m_calibration.applyNewValues(m_rows[0].edit->value(), m_rows[1].edit->value(), false);
    m_summary->setPlainText(displayed(m_calibration.summary()));
    showRows();
}

void DlgCalibrateSoilMoisture::onDefaults()
{
    m_calibration.setDefaults();
    // The fields must take the defaults before onParameterChange reads them, or the old numbers
    // would be written straight back over the defaults.
    showRows();
    onParameterChange();
}

// Takes the widgets' values once more, this time with the last argument true, before the base
// class closes the dialog with the accepted result.
void DlgCalibrateSoilMoisture::accept()
{
    m_calibration.setConvert(m_convert->isChecked());
    m_calibration.setFilter(m_filter->isChecked());
    m_calibration.applyNewValues(m_rows[0].edit->value(), m_rows[1].edit->value(), true);
    QDialog::accept();
}

}  // namespace vireloom
