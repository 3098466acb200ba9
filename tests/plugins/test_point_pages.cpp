// The point pages and the Alarms page against the simulator: the bits each box owns, when
// Refresh and Turn on may be used, the texts shown, and the requests of switching by hand.
#include "pppoints.h"
#include "sheetharness.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

namespace vireloom {
namespace {

using Texts = std::vector<std::string>;

}  // namespace

class TestPointPages : public QObject {
    Q_OBJECT

private slots:
    void init() { m_harness = std::make_unique<SheetHarness>(); }
    void cleanup() { m_harness.reset(); }
    void boxesOwnTheirBits_data();
    void boxesOwnTheirBits();
    void nothingIsReadOrSwitchedWhileAChangeWaits();
    void unusedPointsDisableTheirControls_data();
    void unusedPointsDisableTheirControls();
    void prescaleBitsAreClearedOnEveryClick_data();
    void prescaleBitsAreClearedOnEveryClick();
    void digitalInputTexts();
    void refreshRequests();
    void turnOn_data();
    void turnOn();
    void failedTurnOn_data();
    void failedTurnOn();
    void typeThreeHumidityInputsFollowTheRevision();
    void rangeNote_data();
    void rangeNote();
    void everyTabOfEveryTypeOpens();

private:
    /// Opens module n with byte `point` of its configuration set to flags, on the tab of that caption.
    void openOn(int typeNumber, const QString& caption, int point = -1, int flags = 0, int revision = -1)
    {
        if (point >= 0)
            m_harness->bench.withModule(typeNumber, [point, flags](sim::ModuleState& module) {
                module.config[static_cast<std::size_t>(point)] = static_cast<std::uint8_t>(flags);
            });
        m_harness->open(typeNumber, true, revision);
        QVERIFY(m_harness->waitForConfiguration());
        QVERIFY(m_harness->showTab(caption));
        QCoreApplication::processEvents();  // the controls' update, posted at activation
        m_harness->bench.takeRequests();
        m_harness->prompts.clear();
    }
    template <typename Widget>
    Widget* control(const QString& name)
    {
        auto* page = qobject_cast<PpPoints*>(m_harness->tabs().currentWidget());
        return page != nullptr ? page->findChild<Widget*>(name) : nullptr;
    }
    void click(const QString& name)
    {
        QTest::mouseClick(control<QAbstractButton>(name), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    int edited(int point) { return m_harness->session().editedConfiguration()[static_cast<std::size_t>(point)]; }

    std::unique_ptr<SheetHarness> m_harness;
};

void TestPointPages::boxesOwnTheirBits_data()
{
    QTest::addColumn<int>("typeNumber");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("point");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<int>("stored");
    QTest::newRow("Fahrenheit to Celsius") << 2 << QStringLiteral("Temperature inputs") << 3 << 0xF5
                                           << QStringLiteral("option3") << QStringLiteral("otherOption3") << 0xF1;
    QTest::newRow("prescale written back clear") << 4 << QStringLiteral("Temperature inputs") << 5 << 0x0D
                                                 << QStringLiteral("option5") << QStringLiteral("option5") << 0x05;
    QTest::newRow("default on to off") << 1 << QStringLiteral("Outputs") << 2 << 0xF3 << QStringLiteral("option2")
                                       << QStringLiteral("otherOption2") << 0xF1;
    QTest::newRow("four-output default on") << 4 << QStringLiteral("Outputs") << 3 << 0x01 << QStringLiteral("used3")
                                            << QStringLiteral("option3") << 0x03;
    QTest::newRow("active low off") << 7 << QStringLiteral("Inputs") << 8 << 0xF5 << QStringLiteral("option8")
                                    << QStringLiteral("option8") << 0xF1;
    QTest::newRow("humidity unused") << 5 << QStringLiteral("Relative humidity inputs") << 3 << 0x81
                                     << QStringLiteral("used3") << QStringLiteral("used3") << 0x80;
    QTest::newRow("beeper unused") << 6 << QStringLiteral("Alarms") << 0 << 0x03 << QStringLiteral("used0")
                                   << QStringLiteral("used0") << 0x02;
    const QString temperature = QStringLiteral("Temperature inputs");
    QTest::newRow("1: Celsius to Fahrenheit") << 1 << temperature << 3 << 0x01 << QStringLiteral("otherOption3")
                                              << QStringLiteral("option3") << 0x05;
    QTest::newRow("1: prescale cleared with Celsius") << 1 << temperature << 4 << 0x0D << QStringLiteral("option4")
                                                      << QStringLiteral("otherOption4") << 0x01;
    QTest::newRow("2: no prescale box, bit 3 kept") << 2 << temperature << 4 << 0x0D << QStringLiteral("option4")
                                                    << QStringLiteral("otherOption4") << 0x09;
    QTest::newRow("3: no prescale box, bit 3 kept") << 3 << temperature << 3 << 0x09
                                                    << QStringLiteral("otherOption3") << QStringLiteral("option3")
                                                    << 0x0D;
    QTest::newRow("4: Celsius to Fahrenheit") << 4 << temperature << 6 << 0x01 << QStringLiteral("otherOption6")
                                              << QStringLiteral("option6") << 0x05;
    QTest::newRow("5: unused, prescale cleared") << 5 << temperature << 1 << 0x0D << QStringLiteral("used1")
                                                 << QStringLiteral("used1") << 0x04;
    QTest::newRow("6: Fahrenheit to Celsius") << 6 << temperature << 2 << 0x05 << QStringLiteral("option2")
                                              << QStringLiteral("otherOption2") << 0x01;
    const QString outputs = QStringLiteral("Outputs");
    QTest::newRow("2: default off to on") << 2 << outputs << 1 << 0x01 << QStringLiteral("otherOption1")
                                          << QStringLiteral("option1") << 0x03;
    QTest::newRow("3: default on to off") << 3 << outputs << 2 << 0x03 << QStringLiteral("option2")
                                          << QStringLiteral("otherOption2") << 0x01;
    QTest::newRow("4: default on cleared") << 4 << outputs << 1 << 0x03 << QStringLiteral("option1")
                                           << QStringLiteral("option1") << 0x01;
    QTest::newRow("4: output 4 unused") << 4 << outputs << 4 << 0x03 << QStringLiteral("used4")
                                        << QStringLiteral("used4") << 0x02;
    const QString inputs = QStringLiteral("Inputs");
    QTest::newRow("2: active low on") << 2 << inputs << 7 << 0x01 << QStringLiteral("used7")
                                      << QStringLiteral("option7") << 0x05;
    QTest::newRow("3: active low off") << 3 << inputs << 9 << 0x05 << QStringLiteral("option9")
                                       << QStringLiteral("option9") << 0x01;
    QTest::newRow("6: active low on") << 6 << inputs << 8 << 0x01 << QStringLiteral("used8")
                                      << QStringLiteral("option8") << 0x05;
    QTest::newRow("7: first input's own byte") << 7 << inputs << 1 << 0x05 << QStringLiteral("option1")
                                               << QStringLiteral("option1") << 0x01;
    QTest::newRow("1: humidity as analog unused") << 1 << QStringLiteral("Analog inputs") << 6 << 0x41
                                                  << QStringLiteral("used6") << QStringLiteral("used6") << 0x40;
    QTest::newRow("2: humidity unused") << 2 << QStringLiteral("Realative humidity inputs") << 5 << 0x01
                                        << QStringLiteral("used5") << QStringLiteral("used5") << 0x00;
    QTest::newRow("3: analog unused") << 3 << QStringLiteral("Analog inputs") << 7 << 0x81
                                      << QStringLiteral("used7") << QStringLiteral("used7") << 0x80;
    QTest::newRow("4: humidity unused") << 4 << QStringLiteral("Relative humidity inputs") << 7 << 0x01
                                        << QStringLiteral("used7") << QStringLiteral("used7") << 0x00;
    QTest::newRow("6: analog unused") << 6 << QStringLiteral("Analog inputs") << 4 << 0x03
                                      << QStringLiteral("used4") << QStringLiteral("used4") << 0x02;
    QTest::newRow("1: beeper unused") << 1 << QStringLiteral("Alarms") << 0 << 0x01 << QStringLiteral("used0")
                                      << QStringLiteral("used0") << 0x00;
}

void TestPointPages::boxesOwnTheirBits()
{
    QFETCH(int, typeNumber);
    QFETCH(QString, caption);
    QFETCH(int, point);
    QFETCH(int, flags);
    QFETCH(QString, checked);
    QFETCH(QString, clicked);
    QFETCH(int, stored);
    openOn(typeNumber, caption, point, flags);
    QVERIFY(control<QAbstractButton>(checked)->isChecked());
    click(clicked);
    QCOMPARE(edited(point), stored);
    QVERIFY(m_harness->button(QDialogButtonBox::Apply)->isEnabled());
    QTest::mouseClick(m_harness->button(QDialogButtonBox::Apply), Qt::LeftButton);
    const Texts sent = m_harness->bench.takeRequests();
    QCOMPARE(sent.size(), std::size_t{1});
    QVERIFY(sent.front().starts_with("<73 "));
    QCOMPARE(m_harness->bench.withModule(typeNumber, [point](sim::ModuleState& module) {
        return static_cast<int>(module.config[static_cast<std::size_t>(point)]);
    }), stored);
}

void TestPointPages::nothingIsReadOrSwitchedWhileAChangeWaits()
{
    openOn(4, QStringLiteral("Outputs"), 1, 0x01);
    auto* turnOn = control<QPushButton>(QStringLiteral("turnOn1"));
    auto* refresh = control<QPushButton>(QStringLiteral("refresh2"));
    QVERIFY(turnOn->isEnabled());
    QVERIFY(m_harness->showTab(QStringLiteral("Temperature inputs")));
    QCoreApplication::processEvents();
    click(QStringLiteral("used5"));
    QVERIFY(m_harness->showTab(QStringLiteral("Outputs")));
    QCoreApplication::processEvents();
    QVERIFY(!turnOn->isEnabled());
    QVERIFY(!refresh->isEnabled());
    QTest::mouseClick(m_harness->button(QDialogButtonBox::Apply), Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(m_harness->showTab(QStringLiteral("Temperature inputs")));
    QVERIFY(m_harness->showTab(QStringLiteral("Outputs")));
    QCoreApplication::processEvents();
    QVERIFY(turnOn->isEnabled());

    // The single Refresh of the eight-input page is never disabled.
    openOn(7, QStringLiteral("Inputs"), 1, 0x00);
    click(QStringLiteral("used1"));
    QVERIFY(control<QPushButton>(QStringLiteral("refresh"))->isEnabled());
}

void TestPointPages::unusedPointsDisableTheirControls_data()
{
    QTest::addColumn<int>("typeNumber");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("point");
    const struct {
        int typeNumber;
        const char* caption;
        int point;
    } cases[] = {
        {1, "Temperature inputs", 4}, {2, "Temperature inputs", 3}, {3, "Temperature inputs", 4},
        {4, "Temperature inputs", 5}, {5, "Temperature inputs", 2}, {6, "Temperature inputs", 1},
        {1, "Analog inputs", 5},      {2, "Realative humidity inputs", 6}, {3, "Analog inputs", 7},
        {4, "Relative humidity inputs", 7}, {5, "Analog inputs", 4}, {6, "Relative humidity inputs", 3},
        {2, "Inputs", 8},             {3, "Inputs", 8},         {6, "Inputs", 7},
        {7, "Inputs", 5},             {1, "Outputs", 1},        {2, "Outputs", 2},
        {3, "Outputs", 1},            {4, "Outputs", 3},        {5, "Alarms", 0},
    };
    for (const auto& row : cases)
        QTest::addRow("%d: %s, point %d", row.typeNumber, row.caption, row.point)
            << row.typeNumber << QString::fromLatin1(row.caption) << row.point;
}

void TestPointPages::unusedPointsDisableTheirControls()
{
    QFETCH(int, typeNumber);
    QFETCH(QString, caption);
    QFETCH(int, point);
    openOn(typeNumber, caption, point, 0x00);
    const QString suffix = QString::number(point);
    QList<QWidget*> options{control<QWidget>(QStringLiteral("value") + suffix)};
    for (const QString& name : {QStringLiteral("option"), QStringLiteral("otherOption")})
        if (QWidget* option = control<QWidget>(name + suffix))
            options << option;
    QList<QWidget*> actions;
    for (const QString& name : {QStringLiteral("refresh"), QStringLiteral("turnOn")})
        if (QWidget* action = control<QWidget>(name + suffix))
            actions << action;
    const auto allEnabled = [](const QList<QWidget*>& widgets, bool enabled) {
        return std::all_of(widgets.begin(), widgets.end(), [enabled](QWidget* w) { return w->isEnabled() == enabled; });
    };
    QVERIFY(allEnabled(options, false));
    QVERIFY(allEnabled(actions, false));

    click(QStringLiteral("used") + suffix);
    QCOMPARE(edited(point), 0x01);
    QVERIFY(allEnabled(options, true));
    QVERIFY(allEnabled(actions, false));  // the change waits to be applied

    QTest::mouseClick(m_harness->button(QDialogButtonBox::Apply), Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(allEnabled(actions, true));
}

void TestPointPages::prescaleBitsAreClearedOnEveryClick_data()
{
    QTest::addColumn<int>("typeNumber");
    QTest::addColumn<int>("firstPoint");
    QTest::addColumn<int>("stored");
    QTest::newRow("1") << 1 << 3 << 0x05;
    QTest::newRow("2, no Prescale boxes") << 2 << 3 << 0x0D;
    QTest::newRow("3, no Prescale boxes") << 3 << 3 << 0x0D;
    QTest::newRow("4") << 4 << 5 << 0x05;
    QTest::newRow("5") << 5 << 1 << 0x05;
    QTest::newRow("6") << 6 << 1 << 0x05;
}

void TestPointPages::prescaleBitsAreClearedOnEveryClick()
{
    QFETCH(int, typeNumber);
    QFETCH(int, firstPoint);
    QFETCH(int, stored);
    const int second = firstPoint + 1;
    m_harness->bench.withModule(typeNumber, [second](sim::ModuleState& module) {
        module.config[static_cast<std::size_t>(second)] = 0x0D;
    });
    openOn(typeNumber, QStringLiteral("Temperature inputs"), firstPoint, 0x0D);
    if (auto* prescale = control<QCheckBox>(QStringLiteral("prescale") + QString::number(firstPoint))) {
        QVERIFY(!prescale->isEnabled());
        QVERIFY(!prescale->isChecked());
    }
    // A click on the first point's box writes both points' bytes.
    click(QStringLiteral("option") + QString::number(firstPoint));
    QCOMPARE(edited(firstPoint), stored);
    QCOMPARE(edited(second), stored);
    QCOMPARE(m_harness->button(QDialogButtonBox::Apply)->isEnabled(), stored != 0x0D);
}

void TestPointPages::digitalInputTexts()
{
    m_harness->bench.withModule(6, [](sim::ModuleState& module) {
        module.pinValue(5, 1);
        module.pinValue(6, 0);
    });
    m_harness->bench.withModule(6, [](sim::ModuleState& module) {
        module.config[5] = 0x05;
        module.config[6] = 0x05;
        module.config[7] = 0x01;
    });
    openOn(6, QStringLiteral("Inputs"));
    click(QStringLiteral("refresh5"));
    QCOMPARE(m_harness->bench.takeRequests(), Texts{"<83 6>"});
    QCOMPARE(control<QLineEdit>(QStringLiteral("value5"))->text(), QStringLiteral("OFF (1)"));
    QCOMPARE(control<QLineEdit>(QStringLiteral("value6"))->text(), QStringLiteral("ON (0)"));
    QCOMPARE(control<QAbstractButton>(QStringLiteral("option5"))->text(), QStringLiteral("Active Low"));
    QCOMPARE(control<QAbstractButton>(QStringLiteral("option6"))->text(), QStringLiteral("Active low"));
}

void TestPointPages::refreshRequests()
{
    openOn(5, QStringLiteral("Temperature inputs"), 1, 0x01);
    click(QStringLiteral("refresh1"));
    QCOMPARE(m_harness->bench.takeRequests(), (Texts{"<80>", "<83 5>"}));
    QVERIFY(!control<QLineEdit>(QStringLiteral("value1"))->text().isEmpty());

    openOn(2, QStringLiteral("Outputs"), 1, 0x01);
    click(QStringLiteral("refresh1"));
    QVERIFY(m_harness->bench.takeRequests().empty());
}

void TestPointPages::turnOn_data()
{
    QTest::addColumn<int>("typeNumber");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("point");
    QTest::addColumn<QStringList>("requests");
    const auto list = [](std::initializer_list<const char*> texts) {
        QStringList result;
        for (const char* text : texts)
            result << QString::fromLatin1(text);
        return result;
    };
    const QString outputs = QStringLiteral("Outputs");
    const QString alarms = QStringLiteral("Alarms");
    QTest::newRow("type 1 output, on as 1") << 1 << outputs << 1 << list({"<80>", "<83 1>", "<84 1 0 0 0 1 0 0 >"});
    QTest::newRow("type 2 output") << 2 << outputs << 2 << list({"<83 2>", "<84 2 0 0 128 1 255 255 >"});
    QTest::newRow("type 3 output, others as read") << 3 << outputs << 1
                                                   << list({"<80>", "<83 3>", "<84 3 0 0 255 255 0 0 >"});
    QTest::newRow("type 4 output 3") << 4 << outputs << 3
                                     << list({"<80>", "<83 4>", "<84 4 128 1 128 1 128 1 255 255 128 1 >"});
    QTest::newRow("type 1 beeper, on as -1") << 1 << alarms << 0 << list({"<80>", "<83 1>", "<84 1 255 255 0 0 0 0 >"});
    QTest::newRow("type 2 beeper") << 2 << alarms << 0 << list({"<80>", "<83 2>", "<84 2 255 255 128 1 128 1 >"});
    QTest::newRow("type 3 beeper") << 3 << alarms << 0 << list({"<80>", "<83 3>", "<84 3 255 255 128 1 128 1 >"});
    QTest::newRow("type 4 beeper") << 4 << alarms << 0
                                   << list({"<80>", "<83 4>", "<84 4 255 255 128 1 128 1 128 1 128 1 >"});
    QTest::newRow("type 5 beeper") << 5 << alarms << 0 << list({"<80>", "<83 5>", "<84 5 255 255 >"});
    QTest::newRow("type 7 beeper") << 7 << alarms << 0 << list({"<80>", "<83 7>", "<84 7 255 255 >"});
}

void TestPointPages::turnOn()
{
    QFETCH(int, typeNumber);
    QFETCH(QString, caption);
    QFETCH(int, point);
    QFETCH(QStringList, requests);
    m_harness->bench.withModule(typeNumber, [](sim::ModuleState& module) {
        for (int output = 0; output < module.outputs(); ++output) {
            module.writeOutput(output, 0);
            module.config[static_cast<std::size_t>(output)] = 0x01;
        }
    });
    openOn(typeNumber, caption);
    const QString suffix = QString::number(point);
    QVERIFY(control<QPushButton>(QStringLiteral("turnOn") + suffix)->isEnabled());
    click(QStringLiteral("turnOn") + suffix);
    QStringList sent;
    for (const std::string& text : m_harness->bench.takeRequests())
        sent << QString::fromStdString(text);
    QCOMPARE(sent, requests);
    QCOMPARE(control<QLineEdit>(QStringLiteral("value") + suffix)->text(), QStringLiteral("ON"));
    QCOMPARE(control<QPushButton>(QStringLiteral("turnOn") + suffix)->text(), QStringLiteral("Turn Off"));
    QVERIFY(m_harness->prompts.prompts().empty());
}

void TestPointPages::failedTurnOn_data()
{
    QTest::addColumn<int>("typeNumber");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("point");
    QTest::addColumn<int>("failing");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    const QString outputs = QStringLiteral("Outputs");
    const QString alarms = QStringLiteral("Alarms");
    const QString readFailed = QStringLiteral(
        "Cannot read current input and output data.\r\n\r\nPlease check the connections and make sure the units are "
        "powered.");
    const QString busy = QStringLiteral("Cannot read current values.\r\n\r\nThe controller may be busy.");
    const QString writeFailed = QStringLiteral(
        "Cannot write output data.\r\n\r\nPlease check the connections and make sure the units are powered.");
    QTest::newRow("1 output, read fails") << 1 << outputs << 1 << 83 << readFailed << QStringLiteral("OFF");
    QTest::newRow("2 output, read fails") << 2 << outputs << 2 << 83 << busy << QStringLiteral("OFF");
    QTest::newRow("3 output, read fails") << 3 << outputs << 1 << 83 << readFailed << QStringLiteral("OFF");
    QTest::newRow("4 output, read fails") << 4 << outputs << 3 << 83 << readFailed << QStringLiteral("OFF");
    QTest::newRow("6 beeper, read fails") << 6 << alarms << 0 << 83 << readFailed << QStringLiteral("OFF");
    // A failed write: types 1 and 3 show the toggled state anyway, type 2 showed it before
    // writing, the four-output page and the Alarms page only after a successful write.
    QTest::newRow("1 output, write fails") << 1 << outputs << 2 << 84 << writeFailed << QStringLiteral("ON");
    QTest::newRow("2 output, write fails") << 2 << outputs << 1 << 84 << writeFailed << QStringLiteral("ON");
    QTest::newRow("3 output, write fails") << 3 << outputs << 2 << 84 << writeFailed << QStringLiteral("ON");
    QTest::newRow("4 output, write fails") << 4 << outputs << 4 << 84 << writeFailed << QStringLiteral("OFF");
    QTest::newRow("3 beeper, write fails") << 3 << alarms << 0 << 84 << writeFailed << QStringLiteral("OFF");
    QTest::newRow("5 beeper, write fails") << 5 << alarms << 0 << 84 << writeFailed << QStringLiteral("OFF");
}

void TestPointPages::failedTurnOn()
{
    QFETCH(int, typeNumber);
    QFETCH(QString, caption);
    QFETCH(int, point);
    QFETCH(int, failing);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    m_harness->bench.withModule(typeNumber, [](sim::ModuleState& module) {
        for (int output = 0; output < module.outputs(); ++output) {
            module.writeOutput(output, 0);
            module.config[static_cast<std::size_t>(output)] = 0x01;
        }
    });
    openOn(typeNumber, caption);
    const QString suffix = QString::number(point);
    QCOMPARE(control<QLineEdit>(QStringLiteral("value") + suffix)->text(), QStringLiteral("OFF"));
    sim::Faults faults;
    faults.command = failing;
    faults.notReady = sim::Faults::kAlways;
    m_harness->bench.setModuleFaults(typeNumber, faults);
    click(QStringLiteral("turnOn") + suffix);
    const Texts sent = m_harness->bench.takeRequests();
    const bool wrote = std::any_of(sent.begin(), sent.end(), [](const std::string& text) {
        return text.starts_with("<84 ");
    });
    QCOMPARE(wrote, failing == 84);
    QVERIFY(!m_harness->prompts.prompts().empty());
    QCOMPARE(QString::fromStdString(m_harness->prompts.texts().back()), message);
    QCOMPARE(control<QLineEdit>(QStringLiteral("value") + suffix)->text(), shown);
    QCOMPARE(m_harness->bench.withModule(typeNumber, [point](sim::ModuleState& module) {
        return int(module.values[static_cast<std::size_t>(point)]);
    }), 0);
}

void TestPointPages::typeThreeHumidityInputsFollowTheRevision()
{
    for (int revision : {2, 3, 4}) {
        openOn(3, QStringLiteral("Realative humidity inputs"), 6, 0x01, revision);
        QVERIFY(control<QCheckBox>(QStringLiteral("used5"))->isEnabled());
        QCOMPARE(control<QCheckBox>(QStringLiteral("used6"))->isEnabled(), revision != 4);
    }
}

void TestPointPages::rangeNote_data()
{
    QTest::addColumn<int>("typeNumber");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("shown");
    QTest::newRow("1, humidity as analog") << 1 << QStringLiteral("Analog inputs") << true;
    QTest::newRow("2, two humidity inputs") << 2 << QStringLiteral("Realative humidity inputs") << false;
    QTest::newRow("3, two humidity inputs") << 3 << QStringLiteral("Realative humidity inputs") << false;
    QTest::newRow("3, analog") << 3 << QStringLiteral("Analog inputs") << true;
    QTest::newRow("4, one humidity input") << 4 << QStringLiteral("Relative humidity inputs") << true;
    QTest::newRow("5, analog") << 5 << QStringLiteral("Analog inputs") << true;
    QTest::newRow("6, one humidity input") << 6 << QStringLiteral("Relative humidity inputs") << true;
    QTest::newRow("6, temperature") << 6 << QStringLiteral("Temperature inputs") << false;
}

void TestPointPages::rangeNote()
{
    QFETCH(int, typeNumber);
    QFETCH(QString, caption);
    QFETCH(bool, shown);
    openOn(typeNumber, caption);
    auto* note = control<QLabel>(QStringLiteral("rangeNote"));
    QCOMPARE(note != nullptr, shown);
    if (note != nullptr)
        QCOMPARE(note->text(), QStringLiteral("(range=0..100)"));
}

void TestPointPages::everyTabOfEveryTypeOpens()
{
    const QByteArray screenshots = qgetenv("VIRELOOM_SCREENSHOT_DIR");
    for (int typeNumber = 1; typeNumber <= 7; ++typeNumber) {
        m_harness->open(typeNumber);
        QVERIFY(m_harness->waitForConfiguration());
        QTabWidget& tabs = m_harness->tabs();
        for (int index = 0; index < tabs.count(); ++index) {
            tabs.setCurrentIndex(index);
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();  // the reads that activation posts, then their display
            if (!screenshots.isEmpty())
                m_harness->sheet().grab().save(QDir(QString::fromLocal8Bit(screenshots))
                                                   .filePath(QStringLiteral("module-type%1-tab%2.png")
                                                                 .arg(typeNumber)
                                                                 .arg(index)));
        }
        QVERIFY(m_harness->prompts.prompts().empty());
    }
}

}  // namespace vireloom

QTEST_MAIN(vireloom::TestPointPages)
#include "test_point_pages.moc"
