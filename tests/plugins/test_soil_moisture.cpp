// Soil-moisture calibration: the arithmetic by tables, and the page and its dialog against the
// simulator.
#include "calibrationspinbox.h"
#include "dlgcalibratesoilmoisture.h"
#include "modaldialogs.h"
#include "ppsoilmoisture.h"
#include "sheetharness.h"
#include "soilcalibration.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

namespace vireloom {
namespace {

using Mode = SoilCalibration::Mode;
using Texts = std::vector<std::string>;

}  // namespace

// Checks soil-moisture calibration at two levels. The arithmetic tests build a SoilCalibration
// directly, feed it new values from a table and compare slope, offset and range. The window tests
// plant calibration bytes in simulated module 5, open the property page on them and follow a
// change from the dialog through the edited configuration to the module. For these the order
// matters: setSensor goes before openPage, because the page shows what was read on opening, and a
// dialog's actions are armed before calibrate, which runs it modally.
class TestSoilMoisture : public QObject {
    Q_OBJECT

private slots:
    void init() { m_harness = std::make_unique<SheetHarness>(); }
    void cleanup() { m_harness.reset(); }
    void conversion();
    void newValues_data();
    void newValues();
    void summaries();
    void spinArrowsStayInRangeTypedValuesDoNot();
    void dialogControlsFollowConvertOnlyWhenAModeIsChosen();
    void pageStatusAndRefresh();
    void calibrateWritesTheSensorBytesOnOk();
    void calibrateAfterAFailedRead();

private:
    // Waits for the configuration, brings the page to the front, lets pending events run and then
    // empties the request log, so a test sees just the requests it causes itself. Gives nullptr
    // when the wait or the tab fails, or when the front page is of another type; callers check
    // before use.
    PpSoilMoisture* openPage()
    {
        m_harness->open(5);
        if (!m_harness->waitForConfiguration() || !m_harness->showTab(QStringLiteral("Soli moisture inputs")))
            return nullptr;
        QCoreApplication::processEvents();
        m_harness->bench.takeRequests();
        return qobject_cast<PpSoilMoisture*>(m_harness->tabs().currentWidget());
    }
    // Sensor 1, for example, uses bytes 6 (flags), 11 (offset) and 15 (slope). Keep sensor within
    // 0 to 3: a fourth offset would land on byte 14, the slope of sensor 0.
    void setSensor(int sensor, int flags, int offset, int slope)
    {
        m_harness->bench.withModule(5, [=](sim::ModuleState& module) {
            module.config[static_cast<std::size_t>(5 + sensor)] = static_cast<std::uint8_t>(flags);
            module.config[static_cast<std::size_t>(10 + sensor)] = static_cast<std::uint8_t>(offset);
            module.config[static_cast<std::size_t>(14 + sensor)] = static_cast<std::uint8_t>(slope);
        });
    }

    // Made anew before each test function and dropped after it, so a page from openPage must not
    // be kept from one test to the next.
    std::unique_ptr<SheetHarness> m_harness;
};

void TestSoilMoisture::conversion()
{
    // Moisture is O - raw / S, so 10 lies at raw (12 - 10) * 28 = 56 and 0 at 12 * 28 = 336: the
    // higher the reading, the lower the moisture.
    const SoilCalibration defaults(56, 12, 28, false, true);
    QCOMPARE(defaults.low(), 56);
    QCOMPARE(defaults.high(), 336);
    QCOMPARE(SoilCalibration::moistureOf(56, 12, 28), 10);
    QCOMPARE(SoilCalibration::moistureOf(336, 12, 28), 0);
    QCOMPARE(SoilCalibration::moistureOf(100, 12, 0), -88);  // a slope of 0 divides as 1
    QCOMPARE(SoilCalibration::moistureOf(-100, 12, 28), 15); // truncation toward zero
}

void TestSoilMoisture::newValues_data()
{
    // The rows below stream their values in this column order, and newValues fetches them by these
    // names.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("new1");
    QTest::addColumn<int>("new2");
    QTest::addColumn<bool>("clamp");
    QTest::addColumn<int>("slope");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    // Sensor read raw at 140 with S 28 and O 12.
    QTest::newRow("incremental") << int(Mode::Incremental) << 5 << 0 << false << 28 << 10 << 0 << 280;
    // The offset comes from the old slope, 5 + 140 / 28 = 10. The range 0 to 0 belongs to a slope
    // of 0; the clamp then stores 1 without working the range out again.
    QTest::newRow("incremental, slope 0") << int(Mode::Incremental) << 5 << 28 << true << 1 << 10 << 0 << 0;
    QTest::newRow("slope and intercept") << int(Mode::SlopeAndIntercept) << 20 << 5 << false << 5 << 20 << 50 << 100;
    QTest::newRow("slope 0 shown, 1 after OK") << int(Mode::SlopeAndIntercept) << 20 << 0 << true << 1 << 20 << 0 << 0;
    // High has to lie above low, so 200 to 100 becomes 200 to 201. The offset is then 10 + 200 *
    // 10 / (201 - 200) = 2010, and a slope of 1 / 10 is raised to 1.
    QTest::newRow("range reversed") << int(Mode::Range) << 200 << 100 << false << 1 << 2010 << 200 << 201;
    // Same input with the clamp on: 2010 is cut to 127, the largest value a signed byte holds,
    // while the range stays as specified.
    QTest::newRow("range reversed, OK") << int(Mode::Range) << 200 << 100 << true << 1 << 127 << 200 << 201;
    QTest::newRow("range below zero to zero") << int(Mode::Range) << -1 << 0 << false << 1 << 10 << 0 << 1;
    // Low stops at 4094 to leave room for a high of 4095, which gives 10 + 4094 * 10 / 1 = 40950.
    QTest::newRow("range at the top") << int(Mode::Range) << 4095 << 4095 << false << 1 << 40950 << 4094 << 4095;
    QTest::newRow("range far out") << int(Mode::Range) << 99999 << -99999 << false << 1 << 40950 << 4094 << 4095;
    // (100000 - 10) * 100000 does not fit an int, so low is held at 2147483647 instead of wrapping
    // round; high is capped at 4095.
    QTest::newRow("typed products stay in range") << int(Mode::SlopeAndIntercept) << 100000 << 100000 << false
                                                  << 100000 << 100000 << 2147483647 << 4095;
}

void TestSoilMoisture::newValues()
{
    QFETCH(int, mode);
    QFETCH(int, new1);
    QFETCH(int, new2);
    QFETCH(bool, clamp);
    SoilCalibration calibration(140, 12, 28, false, true);
    calibration.setMode(static_cast<Mode>(mode));
    calibration.applyNewValues(new1, new2, clamp);
    QTEST(calibration.slope(), "slope");
    QTEST(calibration.offset(), "offset");
    QTEST(calibration.low(), "low");
    QTEST(calibration.high(), "high");
}

void TestSoilMoisture::summaries()
{
    SoilCalibration calibration(5, 12, 28, true, true);
    QCOMPARE(calibration.summary(), std::string(" slope : 28\r\n offset: 12\r\n range : [56..336]\r\n"));
    calibration.setMode(Mode::Range);
    // In Range mode the summary sets the range asked for beside the one that slope and offset
    // really give, since whole-number division can make them differ. Here both are 56 to 336.
    QCOMPARE(calibration.summary(), std::string(" slope\t\t: 28\r\n offset\t\t: 12\r\n range:\r\n  specified\t: "
                                                "[56..336]\r\n  implemented\t: [56..336]\r\n"));
    calibration.setConvert(false);
    QCOMPARE(calibration.summary(), std::string(" raw ADC values..."));
    // Switching conversion off shortens the summary but leaves the mode alone: row 0 still carries
    // the Range label.
    QCOMPARE(std::string(calibration.row(0).label), std::string("Low :"));
}

void TestSoilMoisture::spinArrowsStayInRangeTypedValuesDoNot()
{
    CalibrationSpinBox box(nullptr);
    // The step range binds the arrows alone. An ordinary QSpinBox range would also pull the 250
    // set below back to its maximum.
    box.setStepRange(-10, 10);
    box.setValue(10);
    box.stepBy(1);
    QCOMPARE(box.value(), 10);
    box.setValue(250);
    QCOMPARE(box.value(), 250);
}

void TestSoilMoisture::dialogControlsFollowConvertOnlyWhenAModeIsChosen()
{
    DlgCalibrateSoilMoisture dialog(1, SoilCalibration(300, 12, 28, false, true), nullptr);
    QVERIFY(dialog.windowTitle().endsWith(QStringLiteral(" 1")));
    auto* new1 = dialog.findChild<QSpinBox*>(QStringLiteral("new1"));
    QVERIFY(!new1->isEnabled());
    // Ticking the box switches the summary to slope and offset at once, yet new1 stays disabled
    // because no mode has been picked.
    QTest::mouseClick(dialog.findChild<QCheckBox*>(QStringLiteral("convert")), Qt::LeftButton);
    QVERIFY(!new1->isEnabled());
    QVERIFY(dialog.findChild<QPlainTextEdit*>(QStringLiteral("summary"))->toPlainText().startsWith(
        QStringLiteral(" slope : 28")));

    // A sensor that is converted from the start opens with new1 already usable, without a click.
    DlgCalibrateSoilMoisture converted(2, SoilCalibration(5, 12, 28, true, true), nullptr);
    QVERIFY(converted.findChild<QSpinBox*>(QStringLiteral("new1"))->isEnabled());
}

void TestSoilMoisture::pageStatusAndRefresh()
{
    setSensor(0, 0x03, 12, 28);  // raw
    setSensor(1, 0x01, 12, 28);  // converted
    // Offset bytes are signed, so 0xFF shows as O=-1. With flags of 0 the sensor still gets a
    // status text, but its calibrate button is disabled.
    setSensor(2, 0x00, 0xFF, 28);
    PpSoilMoisture* page = openPage();
    QVERIFY(page != nullptr);
    QCOMPARE(page->findChild<QLabel*>(QStringLiteral("status0"))->text(), QStringLiteral("raw ADC values..."));
    QCOMPARE(page->findChild<QLabel*>(QStringLiteral("status1"))->text(), QStringLiteral("[0..10]  (S=28, O=12)"));
    QCOMPARE(page->findChild<QLabel*>(QStringLiteral("status2"))->text(), QStringLiteral("[0..10]  (S=28, O=-1)"));
    QVERIFY(!page->findChild<QPushButton*>(QStringLiteral("calibrate2"))->isEnabled());
    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("refresh")), Qt::LeftButton);
    QCOMPARE(m_harness->bench.takeRequests(), (Texts{"<80>", "<83 5>"}));
    // The simulator picks the reading, so the expected moisture is worked out from it with O 12
    // and S 28. Before the refresh the same label had no bracketed figure.
    const int raw = m_harness->session().values()[5];
    QCOMPARE(page->findChild<QLabel*>(QStringLiteral("status0"))->text(),
             QStringLiteral("raw ADC values... [%1]").arg(12 - raw / 28));
    QCOMPARE(page->findChild<QLabel*>(QStringLiteral("status1"))->text(), QStringLiteral("[0..10]  (S=28, O=12)"));
}

void TestSoilMoisture::calibrateWritesTheSensorBytesOnOk()
{
    setSensor(1, 0xF1, 12, 28);  // converted, filter on; the high bits are carried
    PpSoilMoisture* page = openPage();
    QVERIFY(page != nullptr);
    // Has to be armed first: calibrate does not return until the dialog closes, so nothing after
    // it could press the buttons.
    whenModalDialogShows(page, [](QDialog* dialog) {
        dialog->findChild<QCheckBox*>(QStringLiteral("convert"))->click();
        dialog->findChild<QCheckBox*>(QStringLiteral("filter"))->click();
        dialog->findChild<QRadioButton*>(QStringLiteral("mode1"))->click();
        dialog->findChild<QSpinBox*>(QStringLiteral("new1"))->setValue(20);
        dialog->findChild<QSpinBox*>(QStringLiteral("new2"))->setValue(0);
        dialog->accept();
    });
    QVERIFY(page->calibrate(1));
    const ModuleConfiguration& bytes = m_harness->session().editedConfiguration();
    // The new values are stored although conversion was switched off in the same dialog. The slope
    // typed as 0 is written as 1.
    QCOMPARE(int(bytes[11]), 20);
    QCOMPARE(int(bytes[15]), 1);
    // Both clicks set a bit, 0x02 for raw values and 0x04 for no filter: 0xF1 + 0x02 + 0x04 =
    // 0xF7.
    QCOMPARE(int(bytes[6]), 0xF7);
    QVERIFY(page->isModified());
    QTest::mouseClick(m_harness->button(QDialogButtonBox::Apply), Qt::LeftButton);
    // Until Apply the change lives in the session's edited bytes; here it is looked up in the
    // module itself.
    QCOMPARE(m_harness->bench.withModule(5, [](sim::ModuleState& module) { return int(module.config[15]); }), 1);

    whenModalDialogShows(page, [](QDialog* dialog) { dialog->reject(); });
    QVERIFY(!page->calibrate(1));
    // OK without a change counts as no calibration, just like Cancel, so calibrate returns false
    // for both.
    whenModalDialogShows(page, [](QDialog* dialog) { dialog->accept(); });
    QVERIFY(!page->calibrate(1));
}

void TestSoilMoisture::calibrateAfterAFailedRead()
{
    PpSoilMoisture* page = openPage();
    QVERIFY(page != nullptr);
    // Set after the page is open, so that opening it is not disturbed. Command 83 is one of the
    // two that a refresh sends.
    sim::Faults busy;
    busy.command = 83;
    busy.notReady = 3;
    m_harness->bench.setModuleFaults(5, busy);
    // No dialog action is armed here: calibrate must give up before it opens the dialog, or the
    // test would hang in it.
    QVERIFY(!page->calibrate(0));
    QCOMPARE(m_harness->prompts.texts().back(), std::string("Cannot read current values"));
    QCOMPARE(m_harness->prompts.prompts().back().caption, std::string("Vireloom -- Error"));
}

}  // namespace vireloom

QTEST_MAIN(vireloom::TestSoilMoisture)
#include "test_soil_moisture.moc"
