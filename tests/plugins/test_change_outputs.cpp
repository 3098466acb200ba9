// Switching outputs by hand against the simulator: the request texts of every type's variant,
// and the change-outputs dialog's immediate configuration writes.
#include "dlgchangeoutputs.h"
#include "moduletype1.h"
#include "moduletype2.h"
#include "moduletype3.h"
#include "moduletype4.h"
#include "moduletype5.h"
#include "moduletype6.h"
#include "moduletype7.h"
#include "outputswitcher.h"
#include "recordingprompts.h"
#include "simulatedbench.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace vireloom {
namespace {

using Texts = std::vector<std::string>;

// Runs manual switching against a fresh simulated bench and compares the request texts the
// controller logged, the prompts raised and the state left in the module. Each test first calls
// open(), which starts a session for one module type, puts the simulated module into a known off
// state, reads it back and empties the request log. The test then drives OutputSwitcher directly
// or clicks controls of the change-outputs dialog. Because the log starts empty, expected lists
// hold just the requests of the action under test.
const ModuleType* const kTypes[] = {&kModuleType1, &kModuleType2, &kModuleType3, &kModuleType4,
                                    &kModuleType5, &kModuleType6, &kModuleType7};
// Indexed by type number minus one, and counts the beeper, which is point 0. Type 1 has 3 points:
// the beeper and outputs 1 and 2.
constexpr int kOutputs[] = {3, 3, 3, 5, 1, 1, 1};
constexpr int kInputs[] = {4, 6, 7, 4, 8, 8, 8};

}  // namespace

class TestChangeOutputs : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void switchingRequests_data();
    void switchingRequests();
    void errorValueIsNeverEchoedAsOn();
    void failedReadWritesNothing();
    void refreshReadsWhereTheTypeDoes();
    void dialogWritesFlagsAtOnce();
    void refusedFlagWriteKeepsSwitchingDisabled();

private:
    // The returned reference lasts until the next open() or cleanup(), since both replace or
    // release m_session.
    ModuleSession& open(int typeNumber);

    std::unique_ptr<SimulatedBench> m_bench;
    // Declared before m_session, which is constructed with it, so it is still alive when the
    // session is destroyed.
    RecordingPrompts m_prompts;
    std::unique_ptr<ModuleSession> m_session;
};

// Qt Test calls this before every test function and every data row, so no row sees outputs or
// faults set by an earlier one. The prompts live as long as the test object and therefore have to
// be cleared by hand.
void TestChangeOutputs::init()
{
    m_bench = std::make_unique<SimulatedBench>();
    m_prompts.clear();
}

// Releases the session before the bench whose address it was given, so the simulator outlives its
// client.
void TestChangeOutputs::cleanup()
{
    m_session.reset();
    m_bench.reset();
}

// Fills in by hand the identity fields these tests rely on, then brings session and simulated
// module to the same state. typeNumber must be 1 to 7, as it indexes the three tables and also
// serves as the module number on the bench.
ModuleSession& TestChangeOutputs::open(int typeNumber)
{
    m_session = std::make_unique<ModuleSession>(*kTypes[typeNumber - 1], m_prompts);
    ModuleIdentity& identity = m_session->identity();
    identity.address = m_bench->address();
    identity.moduleNumber = typeNumber;
    identity.moduleName = "Unit" + std::to_string(typeNumber);
    identity.outputCount = kOutputs[typeNumber - 1];
    identity.inputCount = kInputs[typeNumber - 1];
    // Every output and the beeper off and used.
    m_bench->withModule(typeNumber, [typeNumber](sim::ModuleState& module) {
        for (int point = 0; point < kOutputs[typeNumber - 1]; ++point) {
            module.writeOutput(point, 0);
            // Bit 0 of a point's configuration byte marks it as used. The OR leaves the other
            // bits, such as the default-on flag in bit 1, as the simulator set them.
            module.config[static_cast<std::size_t>(point)] |= 0x01;
        }
    });
    // Toggling starts from the values held by the session, so both reads must succeed before a
    // test can go on. A QVERIFY would expand to a plain return, which a function returning a
    // reference cannot contain, hence qFatal.
    if (m_session->readConfiguration() != 1 || m_session->readValues(false) == 0)
        qFatal("the simulated module did not answer");
    // Drops the requests of the two reads above, so that later comparisons start from an empty
    // log.
    m_bench->takeRequests();
    return *m_session;
}

// Lists the exact requests for switching one point on. In the 84 request each point takes two
// numbers, the high and the low byte of a 16-bit value: 0 0 is off, 0 1 is 1, 255 255 is -1, and
// 128 1 tells the module to leave that point alone.
void TestChangeOutputs::switchingRequests_data()
{
    QTest::addColumn<int>("typeNumber");
    QTest::addColumn<int>("point");
    QTest::addColumn<QStringList>("requests");
    const auto list = [](std::initializer_list<const char*> texts) {
        QStringList result;
        for (const char* text : texts)
            result << QString::fromLatin1(text);
        return result;
    };
    // Type 1 writes 1 for on and repeats the values just read for the other points: beeper on and
    // two outputs off give 0 1, 0 0, 0 0.
    QTest::newRow("type 1 beeper, on is 1, outputs as read")
        << 1 << 0 << list({"<80>", "<83 1>", "<84 1 0 1 0 0 0 0 >"});
    QTest::newRow("type 1 output 1") << 1 << 1 << list({"<80>", "<83 1>", "<84 1 0 0 0 1 0 0 >"});
    // The two type 2 rows differ in the leading 80 request: the beeper goes without it, an output
    // needs it before the values are read.
    QTest::newRow("type 2 beeper from current values")
        << 2 << 0 << list({"<83 2>", "<84 2 255 255 128 1 128 1 >"});
    QTest::newRow("type 2 output 1 from a fresh reading")
        << 2 << 1 << list({"<80>", "<83 2>", "<84 2 128 1 255 255 128 1 >"});
    // Switching an output of type 3 echoes the beeper as read, here 0 0, while the other output is
    // left unchanged. Switching the beeper leaves both outputs unchanged.
    QTest::newRow("type 3 output 2, beeper as read")
        << 3 << 2 << list({"<83 3>", "<84 3 0 0 128 1 255 255 >"});
    QTest::newRow("type 3 beeper") << 3 << 0 << list({"<83 3>", "<84 3 255 255 128 1 128 1 >"});
    // Five points make five pairs. Output 3 is the fourth pair, because the beeper comes first.
    QTest::newRow("type 4 output 3")
        << 4 << 3 << list({"<80>", "<83 4>", "<84 4 128 1 128 1 128 1 255 255 128 1 >"});
    QTest::newRow("type 4 beeper")
        << 4 << 0 << list({"<80>", "<83 4>", "<84 4 255 255 128 1 128 1 128 1 128 1 >"});
    // Types 5 to 7 have the beeper as their single point, so the write carries one pair and
    // differs between them by module number alone.
    for (int type = 5; type <= 7; ++type) {
        const QString node = QString::number(type);
        QTest::newRow(qPrintable(QStringLiteral("type %1 beeper").arg(type)))
            << type << 0 << QStringList{QStringLiteral("<80>"), QStringLiteral("<83 %1>").arg(node), QStringLiteral("<84 %1 255 255 >").arg(node)}
           ;
    }
}

void TestChangeOutputs::switchingRequests()
{
    QFETCH(int, typeNumber);
    QFETCH(int, point);
    QFETCH(QStringList, requests);
    ModuleSession& session = open(typeNumber);
    OutputSwitcher switcher(session);
    const SwitchPolicies& switching = session.type().switching;
    // A type may follow different rules for the beeper and for its outputs, so the policy is
    // picked by point, as the expected rows require.
    const SwitchPolicy& policy = point == 0 ? switching.changeOutputsBeeper : switching.changeOutputsOutput;
    int shown = 0;
    // The point starts off, so this toggle switches it on. The callback must run exactly once.
    switcher.toggle(point, policy, [&] { ++shown; });
    QStringList sent;
    for (const std::string& text : m_bench->takeRequests())
        sent << QString::fromStdString(text);
    QCOMPARE(sent, requests);
    QCOMPARE(shown, 1);
    // The session has to hold the new value as well, since the second toggle decides its direction
    // from it.
    QVERIFY(session.values()[static_cast<std::size_t>(point)] != 0);
    QVERIFY(m_prompts.prompts().empty());
    // Reads the simulator's own state, which shows that the write took effect and was not merely
    // sent.
    const int written = m_bench->withModule(typeNumber, [point](sim::ModuleState& module) {
        return static_cast<int>(module.values[static_cast<std::size_t>(point)]);
    });
    QVERIFY(written != 0);

    // And back off: the switched output goes out as 0.
    switcher.toggle(point, policy, [] {});
    QVERIFY(!m_bench->takeRequests().empty());
    QCOMPARE(m_bench->withModule(typeNumber, [point](sim::ModuleState& module) {
        return static_cast<int>(module.values[static_cast<std::size_t>(point)]);
    }), 0);
}

// A beeper reading of 32768 is the error marker, yet it is nonzero and could pass for on. Type 3
// echoes the beeper when output 1 is switched, so the marker must become 128 1, leave unchanged,
// where a normal off reading would give 0 0.
void TestChangeOutputs::errorValueIsNeverEchoedAsOn()
{
    ModuleSession& session = open(3);
    sim::Faults errorReply;
    errorReply.command = 83;
    errorReply.replace = 1;
    errorReply.replacement = "<32768 0 0 20 21 50 51 7 0 1 0 0 0 0 0 0>";
    m_bench->setModuleFaults(3, errorReply);
    OutputSwitcher(session).toggle(1, session.type().switching.changeOutputsOutput, [] {});
    QCOMPARE(m_bench->takeRequests(), (Texts{"<83 3>", "<84 3 128 1 255 255 128 1 >"}));
}

// Without current values there is nothing reliable to build a write from, so no 84 request may
// leave. The types differ in what follows: type 3 adds a second prompt and still calls the
// callback once, type 4 stops after the first prompt and never calls it.
void TestChangeOutputs::failedReadWritesNothing()
{
    for (int typeNumber : {3, 4}) {
        ModuleSession& session = open(typeNumber);
        // The loop opens two modules within one test, so the prompts of the first must not count
        // for the second.
        m_prompts.clear();
        sim::Faults busy;
        busy.command = 83;
        busy.notReady = 3;
        m_bench->setModuleFaults(typeNumber, busy);
        int shown = 0;
        OutputSwitcher(session).toggle(1, session.type().switching.changeOutputsOutput, [&] { ++shown; });
        for (const std::string& text : m_bench->takeRequests())
            QVERIFY(!text.starts_with("<84"));
        const Texts expected = typeNumber == 3
                                   ? Texts{"Cannot read current input and output data.\r\n\r\nPlease check the "
                                           "connections and make sure the units are powered.",
                                           std::string(OutputSwitcher::kCannotReadCurrentValues)}
                                   : Texts{"Cannot read current input and output data.\r\n\r\nPlease check the "
                                           "connections and make sure the units are powered."};
        QCOMPARE(m_prompts.texts(), expected);
        QCOMPARE(shown, typeNumber == 3 ? 1 : 0);
    }
}

// Refreshing sends one 83 read for types 2, 3 and 4 and nothing for types 1, 5, 6 and 7. The
// callback runs once either way, so the display is updated even when nothing was read.
void TestChangeOutputs::refreshReadsWhereTheTypeDoes()
{
    for (int typeNumber = 1; typeNumber <= 7; ++typeNumber) {
        ModuleSession& session = open(typeNumber);
        int shown = 0;
        OutputSwitcher(session).refresh([&] { ++shown; });
        const bool reads = typeNumber >= 2 && typeNumber <= 4;
        QCOMPARE(m_bench->takeRequests(), reads ? Texts{"<83 " + std::to_string(typeNumber) + ">"} : Texts{});
        QCOMPARE(shown, 1);
    }
}

// A click on a flag must reach the module without any further confirmation, and the buttons must
// then follow the saved flags.
void TestChangeOutputs::dialogWritesFlagsAtOnce()
{
    ModuleSession& session = open(4);
    DlgChangeOutputs dialog(session, nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Vireloom Change outputs (Unit4)"));
    dialog.show();
    QCoreApplication::processEvents();  // the controls' first update, posted at opening
    auto* used = dialog.findChild<QCheckBox*>(QStringLiteral("used1"));
    auto* turnOn = dialog.findChild<QPushButton*>(QStringLiteral("turnOn1"));
    QVERIFY(turnOn->isEnabled());
    QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("state1"))->text(), QStringLiteral("OFF"));
    const std::uint8_t before = session.editedConfiguration()[1];
    QTest::mouseClick(used, Qt::LeftButton);
    // Runs the event loop until a request is logged. This only looks at the log, so takeRequests()
    // below still finds the write.
    QTRY_VERIFY(!m_bench->network().requestLog().texts(0).empty());
    const Texts sent = m_bench->takeRequests();
    QCOMPARE(sent.size(), std::size_t{1});
    QVERIFY(sent.front().starts_with("<73 4 "));
    // Only bit 0 may change: a byte of 0x03 would become 0x02. Comparing the saved copy shows that
    // the session took over the accepted write.
    QCOMPARE(session.savedConfiguration()[1], static_cast<std::uint8_t>(before & ~0x01));
    QVERIFY(!turnOn->isEnabled());
    QVERIFY(!dialog.findChild<QWidget*>(QStringLiteral("defaultOn1"))->isEnabled());

    // "Deafult ON" of each output owns bit 1 of that output's byte alone.
    const std::uint8_t neighbour = session.savedConfiguration()[2];
    QTest::mouseClick(dialog.findChild<QCheckBox*>(QStringLiteral("defaultOn3")), Qt::LeftButton);
    QTRY_VERIFY(!m_bench->network().requestLog().texts(0).empty());
    m_bench->takeRequests();
    // Output 3 uses byte 3, so bit 1 is set there while byte 2 keeps its earlier value.
    QCOMPARE(session.savedConfiguration()[3] & 0x02, 0x02);
    QCOMPARE(session.savedConfiguration()[2], neighbour);
    QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("turnOn3"))->isEnabled());
}

// When the module refuses the configuration, the edited flags differ from those it holds, and
// switching stays blocked until the two agree again.
void TestChangeOutputs::refusedFlagWriteKeepsSwitchingDisabled()
{
    ModuleSession& session = open(6);
    DlgChangeOutputs dialog(session, nullptr);
    dialog.show();
    QCoreApplication::processEvents();  // the controls' first update, posted at opening
    auto* turnOn = dialog.findChild<QPushButton*>(QStringLiteral("turnOn0"));
    QVERIFY(turnOn->isEnabled());
    sim::Faults refused;
    refused.command = 73;
    refused.replace = 3;
    refused.replacement = "<?>";
    m_bench->setModuleFaults(6, refused);
    QTest::mouseClick(dialog.findChild<QWidget*>(QStringLiteral("defaultOn0")), Qt::LeftButton);
    // Waits for the prompt that reports the refusal. Checking the button earlier could catch it
    // before the write had ended.
    QTRY_COMPARE(m_prompts.prompts().size(), std::size_t{1});
    QVERIFY(session.isConfigModified());
    QVERIFY(!turnOn->isEnabled());
    // Back to the flag the module holds: nothing is left to write, and switching is allowed again.
    QTest::mouseClick(dialog.findChild<QWidget*>(QStringLiteral("defaultOff0")), Qt::LeftButton);
    QTRY_VERIFY(turnOn->isEnabled());
}

}  // namespace vireloom

// Supplies main() with the QApplication that the dialog's widgets need.
QTEST_MAIN(vireloom::TestChangeOutputs)
#include "test_change_outputs.moc"
