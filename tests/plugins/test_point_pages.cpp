// The point pages and the Alarms page against the simulator: the bits each box owns, when
// Refresh and Turn on may be used, the texts shown, and the requests of switching by hand.
#include "pppoints.h"
#include "sheetharness.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace vireloom {
namespace {

using Texts = std::vector<std::string>;

}  // namespace

// QTest runs the private slots in the order they are declared. Each one works on its own harness
// and talks to the sheet through the helpers below: openOn prepares a page, control finds a widget
// on it, click presses a button and edited reads the configuration that has not yet been applied.
class TestPointPages : public QObject {
    Q_OBJECT

private slots:
    // QTest calls init before each test function and again before each data row, so bytes that one
    // row wrote to the simulator do not reach the next.
    void init() { m_harness = std::make_unique<SheetHarness>(); }
    void cleanup() { m_harness.reset(); }
    void boxesOwnTheirBits_data();
    void boxesOwnTheirBits();
    void nothingIsReadOrSwitchedWhileAChangeWaits();
    void digitalInputTexts();
    void refreshRequests();
    void turnOn_data();
    void turnOn();
    void typeThreeHumidityInputsFollowTheRevision();
    void everyTabOfEveryTypeOpens();

private:
    /// Opens module n with byte `point` of its configuration set to flags, on the tab of that caption.
    void openOn(int typeNumber, const QString& caption, int point = -1, int flags = 0, int revision = -1)
    {
        // A negative point leaves the configuration as the simulator holds it. The byte has to be
        // set before the sheet is opened, because opening is what reads it into the session.
        if (point >= 0)
            m_harness->bench.withModule(typeNumber, [point, flags](sim::ModuleState& module) {
                // The simulator's configuration has one byte for each point, with the beeper at
                // index 0. The whole byte is replaced here, upper bits included.
                module.config[static_cast<std::size_t>(point)] = static_cast<std::uint8_t>(flags);
            });
        m_harness->open(typeNumber, true, revision);
        QVERIFY(m_harness->waitForConfiguration());
        QVERIFY(m_harness->showTab(caption));
        QCoreApplication::processEvents();  // the controls' update, posted at activation
        // Drop the requests and prompts of opening, so that what a test collects afterwards comes
        // from its own clicks.
        m_harness->bench.takeRequests();
        m_harness->prompts.clear();
    }
    template <typename Widget>
    Widget* control(const QString& name)
    {
        // The search covers the page of the current tab, so a test must show the right tab first.
        // The result is null when that page is not a PpPoints or has no such control.
        auto* page = qobject_cast<PpPoints*>(m_harness->tabs().currentWidget());
        return page != nullptr ? page->findChild<Widget*>(name) : nullptr;
    }
    void click(const QString& name)
    {
        // The events are run after the click so that work it posted, such as an update of the
        // controls, is finished before the caller looks at the result.
        QTest::mouseClick(control<QAbstractButton>(name), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // Reads the session's working copy, which changes with the click. The module's own byte
    // follows after Apply.
    int edited(int point) { return m_harness->session().editedConfiguration()[static_cast<std::size_t>(point)]; }

    std::unique_ptr<SheetHarness> m_harness;
};

void TestPointPages::boxesOwnTheirBits_data()
{
    // Each row opens a byte, names a button that must be checked for it, clicks a button and gives
    // the byte expected afterwards. Bits that the clicked box does not own must survive.
    QTest::addColumn<int>("typeNumber");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("point");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<int>("stored");
    // Choosing the other unit clears bit 2: 0xF5 becomes 0xF1, with bit 0 and the upper four bits
    // kept.
    QTest::newRow("Fahrenheit to Celsius") << 2 << QStringLiteral("Temperature inputs") << 3 << 0xF5
                                           << QStringLiteral("option3") << QStringLiteral("otherOption3") << 0xF1;
    // The option is already chosen, so bit 2 stays set, but the click still writes bit 3 back as
    // clear: 0x0D becomes 0x05.
    QTest::newRow("prescale written back clear") << 4 << QStringLiteral("Temperature inputs") << 5 << 0x0D
                                                 << QStringLiteral("option5") << QStringLiteral("option5") << 0x05;
    // On an output the option pair owns bit 1 instead of bit 2, so 0xF3 becomes 0xF1.
    QTest::newRow("default on to off") << 1 << QStringLiteral("Outputs") << 2 << 0xF3 << QStringLiteral("option2")
                                       << QStringLiteral("otherOption2") << 0xF1;
    // Here one box sets bit 1 by itself: 0x01 becomes 0x03.
    QTest::newRow("four-output default on") << 4 << QStringLiteral("Outputs") << 3 << 0x01 << QStringLiteral("used3")
                                            << QStringLiteral("option3") << 0x03;
    // Clicking the checked box again clears bit 2, so 0xF5 becomes 0xF1.
    QTest::newRow("active low off") << 7 << QStringLiteral("Inputs") << 8 << 0xF5 << QStringLiteral("option8")
                                    << QStringLiteral("option8") << 0xF1;
    // Bit 0 says that the point is used. Clearing it takes 0x81 to 0x80 and leaves bit 7 alone.
    QTest::newRow("humidity unused") << 5 << QStringLiteral("Relative humidity inputs") << 3 << 0x81
                                     << QStringLiteral("used3") << QStringLiteral("used3") << 0x80;
    QTest::newRow("beeper unused") << 6 << QStringLiteral("Alarms") << 0 << 0x03 << QStringLiteral("used0")
                                   << QStringLiteral("used0") << 0x02;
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
    // This checks the way from stored bits to controls before the click tests the way back.
    QVERIFY(control<QAbstractButton>(checked)->isChecked());
    click(clicked);
    QCOMPARE(edited(point), stored);
    QVERIFY(m_harness->button(QDialogButtonBox::Apply)->isEnabled());
    QTest::mouseClick(m_harness->button(QDialogButtonBox::Apply), Qt::LeftButton);
    // One click on Apply must give exactly one request, and it must be the configuration write,
    // command 73.
    const Texts sent = m_harness->bench.takeRequests();
    QCOMPARE(sent.size(), std::size_t{1});
    QVERIFY(sent.front().starts_with("<73 "));
    // Reading the byte back from the simulator shows that the edited value reached the module and
    // not just the session.
    QCOMPARE(m_harness->bench.withModule(typeNumber, [point](sim::ModuleState& module) {
        return static_cast<int>(module.config[static_cast<std::size_t>(point)]);
    }), stored);
}

void TestPointPages::nothingIsReadOrSwitchedWhileAChangeWaits()
{
    openOn(4, QStringLiteral("Outputs"), 1, 0x01);
    // Both pointers are fetched while Outputs is the current tab, since control would not find
    // them once another tab is shown.
    auto* turnOn = control<QPushButton>(QStringLiteral("turnOn1"));
    auto* refresh = control<QPushButton>(QStringLiteral("refresh2"));
    QVERIFY(turnOn->isEnabled());
    QVERIFY(m_harness->showTab(QStringLiteral("Temperature inputs")));
    QCoreApplication::processEvents();
    // The waiting change is made on another page on purpose. It must block the buttons of Outputs
    // too, because all pages share one edited configuration.
    click(QStringLiteral("used5"));
    QVERIFY(m_harness->showTab(QStringLiteral("Outputs")));
    QCoreApplication::processEvents();
    QVERIFY(!turnOn->isEnabled());
    QVERIFY(!refresh->isEnabled());
    QTest::mouseClick(m_harness->button(QDialogButtonBox::Apply), Qt::LeftButton);
    QCoreApplication::processEvents();
    // Leaving the tab and coming back activates Outputs again, which brings its buttons up to date
    // now that the change has been written.
    QVERIFY(m_harness->showTab(QStringLiteral("Temperature inputs")));
    QVERIFY(m_harness->showTab(QStringLiteral("Outputs")));
    QCoreApplication::processEvents();
    QVERIFY(turnOn->isEnabled());

    // The single Refresh of the eight-input page is never disabled.
    openOn(7, QStringLiteral("Inputs"), 1, 0x00);
    // The stored byte is 0x00, so this click leaves a change waiting, the condition that disabled
    // the buttons of the type 4 page above.
    click(QStringLiteral("used1"));
    QVERIFY(control<QPushButton>(QStringLiteral("refresh"))->isEnabled());
}

void TestPointPages::digitalInputTexts()
{
    // Inputs 5 and 6 get opposite levels under the same flags, so the two texts must differ
    // because of the level alone.
    m_harness->bench.withModule(6, [](sim::ModuleState& module) {
        module.pinValue(5, 1);
        module.pinValue(6, 0);
    });
    m_harness->bench.withModule(6, [](sim::ModuleState& module) {
        // In 0x05, bit 0 marks the input as used and bit 2 as active low. The bytes are set here
        // because openOn can set just one.
        module.config[5] = 0x05;
        module.config[6] = 0x05;
        module.config[7] = 0x01;
    });
    openOn(6, QStringLiteral("Inputs"));
    click(QStringLiteral("refresh5"));
    // The refresh of input 5 asks for the values of the whole module once, and the same reply
    // fills the box of input 6 as well.
    QCOMPARE(m_harness->bench.takeRequests(), Texts{"<83 6>"});
    // With active low the state is the reverse of the level: level 1 reads OFF and level 0 reads
    // ON, with the level itself in brackets.
    QCOMPARE(control<QLineEdit>(QStringLiteral("value5"))->text(), QStringLiteral("OFF (1)"));
    QCOMPARE(control<QLineEdit>(QStringLiteral("value6"))->text(), QStringLiteral("ON (0)"));
    // The comparison is exact, and the captions of inputs 5 and 6 differ in the case of one
    // letter.
    QCOMPARE(control<QAbstractButton>(QStringLiteral("option5"))->text(), QStringLiteral("Active Low"));
    QCOMPARE(control<QAbstractButton>(QStringLiteral("option6"))->text(), QStringLiteral("Active low"));
}

void TestPointPages::refreshRequests()
{
    openOn(5, QStringLiteral("Temperature inputs"), 1, 0x01);
    click(QStringLiteral("refresh1"));
    // On this page the values request, command 83, is preceded by an <80> request. The order is
    // part of what is checked.
    QCOMPARE(m_harness->bench.takeRequests(), (Texts{"<80>", "<83 5>"}));
    QVERIFY(!control<QLineEdit>(QStringLiteral("value1"))->text().isEmpty());

    openOn(2, QStringLiteral("Outputs"), 1, 0x01);
    click(QStringLiteral("refresh1"));
    // On the Outputs page of type 2 the same button sends nothing.
    QVERIFY(m_harness->bench.takeRequests().empty());
}

void TestPointPages::turnOn_data()
{
    QTest::addColumn<int>("typeNumber");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("point");
    QTest::addColumn<QStringList>("requests");
    // A QStringList can be used as a data column and be printed by QCOMPARE when the lists differ,
    // so the literals are turned into one here.
    const auto list = [](std::initializer_list<const char*> texts) {
        QStringList result;
        for (const char* text : texts)
            result << QString::fromLatin1(text);
        return result;
    };
    const QString outputs = QStringLiteral("Outputs");
    const QString alarms = QStringLiteral("Alarms");
    // After the module number, command 84 carries two bytes for each output, high byte first,
    // starting with the beeper. Here the pairs are 0, 1 and 0: beeper off, output 1 on as 1,
    // output 2 off.
    QTest::newRow("type 1 output, on as 1") << 1 << outputs << 1 << list({"<80>", "<83 1>", "<84 1 0 0 0 1 0 0 >"});
    // Switching an output of type 2 goes without the <80> that its beeper sends. The value -1
    // appears as 255 255, here in the third pair, which belongs to output 2.
    QTest::newRow("type 2 output") << 2 << outputs << 2 << list({"<83 2>", "<84 2 0 0 128 1 255 255 >"});
    // The other two pairs are 0 0, the values the outputs were given before opening, whereas in
    // the type 4 rows the points not being switched carry 128 1.
    QTest::newRow("type 3 output, others as read") << 3 << outputs << 1
                                                   << list({"<80>", "<83 3>", "<84 3 0 0 255 255 0 0 >"});
    QTest::newRow("type 4 output 3") << 4 << outputs << 3
                                     << list({"<80>", "<83 4>", "<84 4 128 1 128 1 128 1 255 255 128 1 >"});
    QTest::newRow("type 1 beeper, on as -1") << 1 << alarms << 0 << list({"<80>", "<83 1>", "<84 1 255 255 0 0 0 0 >"});
    QTest::newRow("type 2 beeper") << 2 << alarms << 0 << list({"<80>", "<83 2>", "<84 2 255 255 128 1 128 1 >"});
    QTest::newRow("type 3 beeper") << 3 << alarms << 0 << list({"<80>", "<83 3>", "<84 3 255 255 128 1 128 1 >"});
    QTest::newRow("type 4 beeper") << 4 << alarms << 0
                                   << list({"<80>", "<83 4>", "<84 4 255 255 128 1 128 1 128 1 128 1 >"});
    // This type has the beeper as its single output, so one pair follows the module number.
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
        // Each output starts off and marked as used. With a known 0 in every one, the exact bytes
        // in the expected requests can be relied on, and the button begins as the one that turns
        // on.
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
    // The requests are compared as one whole list, so an extra, absent or reordered request fails
    // the row.
    for (const std::string& text : m_harness->bench.takeRequests())
        sent << QString::fromStdString(text);
    QCOMPARE(sent, requests);
    // After switching, the value box and the caption of the button must both show the new state,
    // so that the next click would turn the output off.
    QCOMPARE(control<QLineEdit>(QStringLiteral("value") + suffix)->text(), QStringLiteral("ON"));
    QCOMPARE(control<QPushButton>(QStringLiteral("turnOn") + suffix)->text(), QStringLiteral("Turn Off"));
    QVERIFY(m_harness->prompts.prompts().empty());
}

void TestPointPages::typeThreeHumidityInputsFollowTheRevision()
{
    // The stored flags are the same in each round and just the revision differs. Input 5 stays
    // available throughout, while input 6 is disabled for revision 4.
    for (int revision : {2, 3, 4}) {
        openOn(3, QStringLiteral("Realative humidity inputs"), 6, 0x01, revision);
        QVERIFY(control<QCheckBox>(QStringLiteral("used5"))->isEnabled());
        QCOMPARE(control<QCheckBox>(QStringLiteral("used6"))->isEnabled(), revision != 4);
    }
}

void TestPointPages::everyTabOfEveryTypeOpens()
{
    // When the variable is not set the result is empty and no picture is taken, but the tabs are
    // still opened and checked.
    const QByteArray screenshots = qgetenv("VIRELOOM_SCREENSHOT_DIR");
    for (int typeNumber = 1; typeNumber <= 7; ++typeNumber) {
        m_harness->open(typeNumber);
        QVERIFY(m_harness->waitForConfiguration());
        // The tab widget is fetched again after each opening, since it belongs to the sheet just
        // opened.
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
        // Checked once for each type after all its tabs were shown, so a read that failed on one
        // of them shows up as a prompt here.
        QVERIFY(m_harness->prompts.prompts().empty());
    }
}

}  // namespace vireloom

// The class is declared in a source file, so the moc output has to be included below it. Without
// that, the meta-object of the class would not be linked.
QTEST_MAIN(vireloom::TestPointPages)
#include "test_point_pages.moc"
