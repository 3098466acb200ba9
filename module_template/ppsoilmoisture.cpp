/*
 * Shows the soil sensors, one row each, and edits their settings in the session's edited
 * configuration. A sensor is spread over three places there: a flag byte at its point index, an
 * offset byte and a slope byte. Ticking Used and calibrating both write those bytes, update the
 * page's modified mark and queue onUpdateControls, which rebuilds the status texts. Refresh fills
 * the rows whose value box is enabled, so it relies on that queued pass having run.
 */
#include "ppsoilmoisture.h"

#include "dlgcalibratesoilmoisture.h"
#include "psheet.h"
#include "soilcalibration.h"
#include "VireloomUdp.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vireloom {
namespace {

constexpr std::uint8_t kUsed = 0x01;
// This bit and the next are set to switch something off: a flag byte of 0x01 means used, converted
// and filtered.
constexpr std::uint8_t kRaw = 0x02;
constexpr std::uint8_t kFilterOff = 0x04;
// Sensor n keeps its offset at 10 + n and its slope at 14 + n, so sensor 2 uses bytes 12 and 16.
// The ranges 10..13 and 14..17 adjoin without overlapping.
constexpr int kOffsetByte = 10;
constexpr int kSlopeByte = 14;

// Offset and slope are stored as two's complement bytes: 0xFB reads as -5, not 251.
int signedByte(std::uint8_t byte)
{
    return static_cast<signed char>(byte);
}

}  // namespace

PpSoilMoisture::PpSoilMoisture(PSheet& sheet, const PageDescription& description)
    : ModulePage(sheet, description), m_refresh(new QPushButton(QStringLiteral("Refresh"), this))
{
    auto* grid = new QGridLayout(this);
    for (int sensor = 0; sensor < kSensors; ++sensor) {
        const QString suffix = QString::number(sensor);
        SensorRow& row = m_rows[static_cast<std::size_t>(sensor)];
        // The order in the braces must follow the member order of SensorRow.
        row = {new QCheckBox(QStringLiteral("Used"), this), new QLineEdit(this), new QLabel(this),
               new QPushButton(QStringLiteral("Calibrate"), this)};
        row.used->setObjectName(QStringLiteral("used") + suffix);
        row.value->setObjectName(QStringLiteral("value") + suffix);
        row.value->setReadOnly(true);
        row.status->setObjectName(QStringLiteral("status") + suffix);
        row.calibrate->setObjectName(QStringLiteral("calibrate") + suffix);
        grid->addWidget(new QLabel(QStringLiteral("Soil moisture %1").arg(sensor + 1), this), sensor, 0);
        grid->addWidget(row.used, sensor, 1);
        grid->addWidget(row.value, sensor, 2);
        grid->addWidget(row.status, sensor, 3);
        grid->addWidget(row.calibrate, sensor, 4);
        connect(row.used, &QCheckBox::clicked, this, &PpSoilMoisture::storeToSheet);
        connect(row.calibrate, &QPushButton::clicked, this, [this, sensor] { calibrate(sensor); });
    }
    m_refresh->setObjectName(QStringLiteral("refresh"));
    grid->addWidget(m_refresh, kSensors, 0);
    grid->addWidget(new QLabel(QStringLiteral("(S: slope, O:offset)"), this), kSensors, 1);
    connect(m_refresh, &QPushButton::clicked, this, &PpSoilMoisture::onRefresh);
}

// Returns a reference into the edited configuration, so assigning to the result changes the
// setting directly. Sensor 0 is point 5 and sensor 3 is point 8.
std::uint8_t& PpSoilMoisture::flags(int sensor)
{
    return sheet().session().editedConfiguration()[static_cast<std::size_t>(kFirstPoint + sensor)];
}

int PpSoilMoisture::offset(int sensor) const
{
    return signedByte(sheet().session().editedConfiguration()[static_cast<std::size_t>(kOffsetByte + sensor)]);
}

int PpSoilMoisture::slope(int sensor) const
{
    return signedByte(sheet().session().editedConfiguration()[static_cast<std::size_t>(kSlopeByte + sensor)]);
}

void PpSoilMoisture::setActive()
{
    // Just the Used boxes are set here; status texts and enabled states follow in the queued
    // update.
    for (int sensor = 0; sensor < kSensors; ++sensor)
        m_rows[static_cast<std::size_t>(sensor)].used->setChecked((flags(sensor) & kUsed) != 0);
    postUpdateControls();
}

void PpSoilMoisture::storeToSheet()
{
    for (int sensor = 0; sensor < kSensors; ++sensor) {
        const bool used = m_rows[static_cast<std::size_t>(sensor)].used->isChecked();
        // Bit 0 alone changes, so the raw and filter choices made by calibration survive a click
        // on Used.
        flags(sensor) = static_cast<std::uint8_t>(used ? flags(sensor) | kUsed : flags(sensor) & ~kUsed);
    }
    postUpdateControls();
    setModified(sheet().session().isConfigModified());
}

void PpSoilMoisture::postUpdateControls()
{
    QMetaObject::invokeMethod(this, &PpSoilMoisture::onUpdateControls, Qt::QueuedConnection);
}

void PpSoilMoisture::onUpdateControls()
{
    bool anyUsed = false;
    for (int sensor = 0; sensor < kSensors; ++sensor) {
        const SensorRow& row = m_rows[static_cast<std::size_t>(sensor)];
        const bool used = row.used->isChecked();
        anyUsed = anyUsed || used;
        for (QWidget* widget : {static_cast<QWidget*>(row.value), static_cast<QWidget*>(row.status),
                                static_cast<QWidget*>(row.calibrate)})
            widget->setEnabled(used);
        // Resets the status to its basic text, which drops the converted number that onRefresh
        // adds for a raw sensor until the next Refresh.
        row.status->setText((flags(sensor) & kRaw) != 0
                                ? QStringLiteral("raw ADC values...")
                                : QStringLiteral("[0..10]  (S=%1, O=%2)").arg(slope(sensor)).arg(offset(sensor)));
    }
    // One read serves all rows, so a single used sensor is enough; a configuration change that is
    // still pending blocks the button.
    m_refresh->setEnabled(anyUsed && !sheet().session().isConfigModified());
}

void PpSoilMoisture::onRefresh()
{
    sheet().session().readValues(true);
    for (int sensor = 0; sensor < kSensors; ++sensor) {
        const SensorRow& row = m_rows[static_cast<std::size_t>(sensor)];
        if (!row.value->isEnabled())
            continue;
        const int value = sheet().session().values()[static_cast<std::size_t>(kFirstPoint + sensor)];
        std::string text;
        Udp_GetValueStr(text, value);
        row.value->setText(QString::fromStdString(text));
        // A converted reading is already on the [0..10] scale; only raw readings get converted here.
        if ((flags(sensor) & kRaw) != 0)
            row.status->setText(QStringLiteral("raw ADC values... [%1]")
                                    .arg(SoilCalibration::moistureOf(value, offset(sensor), slope(sensor))));
    }
}

// The reading taken first goes into the dialog, so a failed read ends the call before it opens. A
// cancelled dialog or unchanged settings write nothing; otherwise the changes go into the edited
// configuration.
bool PpSoilMoisture::calibrate(int sensor)
{
    ModuleSession& session = sheet().session();
    if (session.readValues(false) == 0) {
        session.prompts().warn("Cannot read current values", "Vireloom -- Error");
        return false;
    }
    const int reading = session.values()[static_cast<std::size_t>(kFirstPoint + sensor)];
    const SoilCalibration before(reading, offset(sensor), slope(sensor), (flags(sensor) & kRaw) == 0,
                                 (flags(sensor) & kFilterOff) == 0);
    DlgCalibrateSoilMoisture dialog(sensor + 1, before, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const SoilCalibration& after = dialog.calibration();
    if (after.offset() == offset(sensor) && after.slope() == slope(sensor) && after.convert() == before.convert() &&
        after.filter() == before.filter())
        return false;
    ModuleConfiguration& bytes = session.editedConfiguration();
    // The mask keeps the low eight bits: -5 is stored as 0xFB, and signedByte gives -5 back. A
    // value outside -128..127 would not survive the round trip.
    bytes[static_cast<std::size_t>(kOffsetByte + sensor)] = static_cast<std::uint8_t>(after.offset() & 0xFF);
    bytes[static_cast<std::size_t>(kSlopeByte + sensor)] = static_cast<std::uint8_t>(after.slope() & 0xFF);
    std::uint8_t& sensorFlags = flags(sensor);
    // The calibration speaks of convert and filter while the bits mean the opposite, so true
    // clears the bit and false sets it.
    sensorFlags = static_cast<std::uint8_t>(after.convert() ? sensorFlags & ~kRaw : sensorFlags | kRaw);
    sensorFlags = static_cast<std::uint8_t>(after.filter() ? sensorFlags & ~kFilterOff : sensorFlags | kFilterOff);
    setModified(true);
    postUpdateControls();
    return true;
}

}  // namespace vireloom
