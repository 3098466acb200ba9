// The Process window against simulated controllers running programs: the peek blocks of the
// selected tab, a peek not ready at once, Modify with its read-back, Advanced writing only what
// the user changed, a silent controller, and the tabs following the controller list.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

#include "process/dlgcontrollerview.h"
#include "process/dlgmodifyparameters.h"
#include "process/peekvaluelist.h"
#include "process/processhost.h"
#include "simulatedprocess.h"
#include "widgets/editablelistctrl.h"
#include "widgets/inplaceedit.h"
#include "widgets/messagebox.h"

using namespace vireloom;
using vireloom::test::Cell;
using vireloom::test::RowNamed;
using vireloom::test::SaveScreenshot;
using vireloom::test::SimulatedProcess;

namespace {

// This is an upper bound for each wait, in milliseconds. The waits end as soon as their condition
// holds, so a larger value costs time only when a test fails.
constexpr int kWaitMs = 15000;
// The text also begins with "Ready...", so WaitReady takes it for the end of a refresh.
const QString kNothingToShow = QStringLiteral("Ready... [empty script or communications error]");

// Stands in for the control panel and records what the window asks of it instead of acting on it.
// It keeps a reference to the manager, so the simulator that holds the manager must outlive it.
class FakeProcessHost : public ProcessHost {
public:
    explicit FakeProcessHost(Moorwarden& manager) : m_manager(manager) {}
    Moorwarden& Manager() override { return m_manager; }
    bool FullMode() const override { return fullMode; }
    void ProcessClosed() override { ++closed; }
    // Each call is kept as a pair in the order show mask, hide mask, which the minimise test
    // compares with (1, 4).
    void ShowWindows(int showMask, int hideMask) override { shown.append({showMask, hideMask}); }

    // Set this before building a window whose frame should depend on it, as the full-mode test
    // does.
    bool fullMode = false;
    int closed = 0;
    QList<QPair<int, int>> shown;

private:
    Moorwarden& m_manager;
};

} // namespace

// QtTest runs init before and cleanup after each of the test slots. A test normally calls Start,
// then WaitReady for the first peek, then works the widgets and checks both what the window shows
// and which requests reached the simulated controller.
class TestProcessView : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsThePeekBlocksOfTheSelectedController();
    void aPeekNotReadyIsAskedAgain();
    void aParametersHeaderAtABlockStartGivesNoParameters();
    void modifyWritesAndReadsBack();
    void modifyFailuresAreTold();
    void parametersUnderALaterHeaderKeepTheirRows();
    void advancedWritesOnlyWhatTheUserChanged();
    void advancedCancelledWritesNothing();
    void aSilentControllerIsAskedOnceMoreForAllRefreshesThatCameMeanwhile();
    void aFailedPeekOfAnotherControllerLeavesNothingToWrite();
    void tabsFollowTheControllerList();
    void minimiseAndCloseGoThroughTheControlPanel();
    void inFullModeTheFrameNeitherSizesNorPutsAway();

private:
    void Start(std::vector<sim::ControllerDescription> controllers);
    bool WaitReady();
    void ChooseParameter(int position);
    void Modify(const QString& value);
    // Looks a widget up by its object name, so a widget renamed in the window must be renamed here
    // too. It gives null when no child has that name and type.
    template <typename T> T* Child(const char* name) const { return m_window->findChild<T*>(QLatin1String(name)); }

    std::unique_ptr<SimulatedProcess> m_sim;
    // The number of peeks already accounted for by WaitReady. Only a peek beyond it counts as a
    // new refresh.
    int m_peeks = 0;
    std::unique_ptr<FakeProcessHost> m_host;
    // The window refers to the host, and the host to the manager in the simulator. Members are
    // destroyed in reverse order of declaration, so this order lets the window go first.
    std::unique_ptr<DlgControllerView> m_window;
};

void TestProcessView::init()
{
    MessageBox::setTestMode(true);
    // The list of shown boxes is shared by all tests, so boxes left by an earlier one would spoil
    // the counts.
    MessageBox::clearShown();
}

void TestProcessView::cleanup()
{
    // The users go before what they use: the window holds the host, and the host refers to the
    // simulator's manager.
    m_window.reset();
    m_host.reset();
    m_sim.reset();
    MessageBox::setTestMode(false);
}

// Builds the three parts in the order of their dependencies. It returns before the first peek has
// begun, so a test can still change what that peek will meet, for example with ServePeek or
// Silence.
void TestProcessView::Start(std::vector<sim::ControllerDescription> controllers)
{
    m_sim = std::make_unique<SimulatedProcess>(std::move(controllers));
    m_peeks = 0;
    m_host = std::make_unique<FakeProcessHost>(m_sim->manager);
    m_window = std::make_unique<DlgControllerView>(*m_host);
    m_window->show();
}

// Waits for a refresh that peeks: one more peek begun, and the status line back at "Ready...".
bool TestProcessView::WaitReady()
{
    auto* status = Child<QLabel>("statusLine");
    // The text alone is not enough, because the status line already says "Ready..." before the
    // first peek starts. Right after Start both counts are 0, so the wait goes on until a peek has
    // begun and the text has come back.
    const bool done = QTest::qWaitFor(
        [&] { return m_sim->Peeks() > m_peeks && status->text().startsWith(QStringLiteral("Ready...")); }, kWaitMs);
    // Takes the count as it now is rather than adding one, so that several peeks during one wait
    // are all used up. This also happens after a timeout.
    m_peeks = m_sim->Peeks();
    return done;
}

// As the user picks a parameter: the pick reads the peek afresh.
void TestProcessView::ChooseParameter(int position)
{
    // The position must differ from the current one. A combo box signals only a change of index,
    // and without a signal there would be no peek for WaitReady to see.
    Child<QComboBox>("parameterCombo")->setCurrentIndex(position);
    // QVERIFY leaves only this helper when it fails. The calling test is marked as failed but runs
    // on.
    QVERIFY(WaitReady());
}

// The write and its read-back run inside the click, so callers check the results straight
// afterwards. On a disabled button click() does nothing, which the test of the failed second
// controller relies on.
void TestProcessView::Modify(const QString& value)
{
    Child<QLineEdit>("valueField")->setText(value);
    Child<QPushButton>("modifyButton")->click();
}

void TestProcessView::showsThePeekBlocksOfTheSelectedController()
{
    // Fifty long names make a text of more than one block.
    Start({test::ControllerRunning("GH1", test::ProgramWithVariables(50, "ventStepLevel"))});
    auto* status = Child<QLabel>("statusLine");
    // The event loop has not turned since Start, so this is the text from before any peek.
    QCOMPARE(status->text(), QStringLiteral("Ready..."));
    QVERIFY(WaitReady());
    QCOMPARE(status->text(), QStringLiteral("Ready..."));
    // Requests counts what the given controller was sent. Block 1 must have been asked for, since
    // the text does not fit into block 0.
    QVERIFY(m_sim->Requests(0, "<47 1>") >= 1);
    QCOMPARE(m_sim->Requests(0, "<47 0>"), 1);

    const auto* list = Child<PeekValueList>("valueList");
    QCOMPARE(Cell(list, 0, 0), QStringLiteral("<Program running"));
    const int airTemp = RowNamed(list, QStringLiteral("AirTemp"));
    // Row 0 is the program's heading, so a variable has to lie below it.
    QVERIFY(airTemp > 0);
    QCOMPARE(Cell(list, airTemp, 2), QStringLiteral("error"));
    const int step5 = RowNamed(list, QStringLiteral("ventStepLevel5"));
    // The variables start at ten times their number: ventStepLevel5 holds 50, which is 0x0032, and
    // the last one, ventStepLevel49, holds 490. Decimal values are padded on the left to five
    // characters.
    QCOMPARE(Cell(list, step5, 2), QStringLiteral("   50"));
    QCOMPARE(Cell(list, step5, 3), QStringLiteral("0x0032"));
    QCOMPARE(Cell(list, RowNamed(list, QStringLiteral("ventStepLevel49")), 2), QStringLiteral("  490"));

    auto* combo = Child<QComboBox>("parameterCombo");
    // Only the fifty parameters are on offer here, while the list also has rows such as AirTemp
    // that cannot be modified.
    QCOMPARE(combo->count(), 50);
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(Child<QLineEdit>("valueField")->text(), QStringLiteral("0"));
    QCOMPARE(Child<QTabBar>("controllerTabs")->tabText(0), QString::fromStdString(m_sim->Entry(0)));
    QVERIFY(Child<QLabel>("clock")->text().startsWith(QStringLiteral("PC time ")));
    SaveScreenshot(m_window.get(), QStringLiteral("process-view.png"));

    // Rebuilding sets tabs and combo from code: one peek, not one per change signal.
    Child<QPushButton>("rebuildButton")->click();
    QVERIFY(WaitReady());
    // Gives a surplus peek time to reach the controller before the requests are counted.
    QTest::qWait(50);
    // One request comes from opening the window and one from the rebuild. A peek for each change
    // signal would raise the count above 2.
    QCOMPARE(m_sim->Requests(0, "<47 0>"), 2);
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestProcessView::aPeekNotReadyIsAskedAgain()
{
    Start({test::ControllerRunning("GH1", test::ProgramWithVariables(3, "p"))});
    QVERIFY(WaitReady());
    sim::Faults notReady;
    notReady.command = 47;
    // The first two asks for the peek are answered as not ready, and the third one succeeds.
    notReady.notReady = 2;
    m_sim->network->setFaults(0, notReady);
    // p2 held 20 at the first peek, so a 77 in the list can only come from the new one.
    m_sim->SetParameter(0, 2, 77);
    Child<QPushButton>("refreshButton")->click();
    QVERIFY(WaitReady());
    // One request belongs to the first peek. The other three are the two asks that were not ready
    // and the one that was answered.
    QCOMPARE(m_sim->Requests(0, "<47 0>"), 1 + 3);
    QCOMPARE(Cell(Child<PeekValueList>("valueList"), RowNamed(Child<PeekValueList>("valueList"), QStringLiteral("p2")), 2),
             QStringLiteral("   77"));
    // Having to ask again is part of a normal refresh and must not bother the user with a message.
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestProcessView::aParametersHeaderAtABlockStartGivesNoParameters()
{
    Start({test::ControllerRunning("GH1", test::ProgramWithVariables(3, "p"))});
    // The first peek is a good one and fills the combo, so the empty combo below shows that the
    // old parameters were cleared.
    QVERIFY(WaitReady());
    sim::Faults atStart;
    // The simulator now lets the parameters header fall on the start of a block, where the window
    // does not recognise it.
    atStart.parametersAtBlockStart = true;
    m_sim->network->setFaults(0, atStart);
    Child<QPushButton>("refreshButton")->click();
    QVERIFY(WaitReady());
    QCOMPARE(Child<QLabel>("statusLine")->text(), kNothingToShow);
    auto* list = Child<PeekValueList>("valueList");
    // The text itself is still listed, p1 included. Only the choice of parameters is empty, and
    // the controls that need one are disabled.
    QVERIFY(RowNamed(list, QStringLiteral("p1")) > 0);
    QCOMPARE(Child<QComboBox>("parameterCombo")->count(), 0);
    for (const char* control : {"parameterCombo", "valueField", "modifyButton", "valueList"})
        QVERIFY2(!Child<QWidget>(control)->isEnabled(), control);
}

void TestProcessView::modifyWritesAndReadsBack()
{
    Start({test::ControllerRunning("GH1", test::ProgramWithVariables(3, "p"))});
    QVERIFY(WaitReady());
    // Position 1 is p1, and the same number appears as the first argument of the requests below.
    ChooseParameter(1);
    auto* list = Child<PeekValueList>("valueList");
    const int row = RowNamed(list, QStringLiteral("p1"));

    Modify(QStringLiteral("5"));
    QCOMPARE(m_sim->Parameter(0, 1), 5);
    // The arguments are the parameter's number, the low byte and the high byte of the value.
    QCOMPARE(m_sim->Requests(0, "<46 1 5 0>"), 1);
    // The write is followed by one request that reads the same parameter back, and its answer
    // fills the row.
    QCOMPARE(m_sim->Requests(0, "<45 1>"), 1);
    QCOMPARE(Cell(list, row, 2), QStringLiteral("    5"));

    // The low 16 bits travel; the row shows what the controller reads back.
    Modify(QStringLiteral("70000"));
    // 70000 is 0x11170. Its low 16 bits are 0x1170, sent as the low byte 0x70 = 112 and the high
    // byte 0x11 = 17, and they read back as 17 * 256 + 112 = 4464.
    QCOMPARE(m_sim->Requests(0, "<46 1 112 17>"), 1);
    QCOMPARE(Cell(list, row, 2), QStringLiteral(" 4464"));
    QCOMPARE(Child<QLineEdit>("valueField")->text(), QStringLiteral("4464"));

    // -1 travels as 0xFFFF. The decimal column shows it as a signed 16-bit number, the hex column
    // as the plain bits.
    Modify(QStringLiteral("-1"));
    QCOMPARE(m_sim->Parameter(0, 1), -1);
    QCOMPARE(Cell(list, row, 2), QStringLiteral("   -1"));
    QCOMPARE(Cell(list, row, 3), QStringLiteral("0xFFFF"));

    // An empty field counts as 0 and is written, not refused.
    Modify(QString());
    QCOMPARE(m_sim->Parameter(0, 1), 0);

    // These are a stray letter, a fraction, and an integer too large for 32 bits.
    for (const QString& refused : {QStringLiteral("12a"), QStringLiteral("1.5"), QStringLiteral("99999999999")}) {
        // Cleared in each round, so that the count of one box belongs to this value alone.
        MessageBox::clearShown();
        Modify(refused);
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().caption, QStringLiteral("Vireloom -- Modify Parameter"));
        QCOMPARE(MessageBox::shown().first().text, QStringLiteral("The value must be an integer."));
    }
    // The four writes are 5, 70000, -1 and the empty field. None of the refused texts reached the
    // controller.
    QCOMPARE(m_sim->Requests(0, "<46 "), 4);
}

void TestProcessView::modifyFailuresAreTold()
{
    Start({test::ControllerRunning("GH1", test::ProgramWithVariables(3, "p"))});
    QVERIFY(WaitReady());
    auto* list = Child<PeekValueList>("valueList");
    const int row = RowNamed(list, QStringLiteral("p0"));
    sim::Faults refused;
    refused.command = 46;
    // Every write is answered with an error text, so trying again cannot help.
    refused.replace = sim::Faults::kAlways;
    refused.replacement = "<ERR>";
    m_sim->network->setFaults(0, refused);
    Modify(QStringLiteral("9"));
    // The write is tried three times before the user is told, and then with a single box.
    QCOMPARE(m_sim->Requests(0, "<46 "), 3);
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().text,
             QStringLiteral("Cannot modify the parameter value.\r\n\r\nThe controller may be busy"));
    // A write that failed is not followed by a read-back.
    QCOMPARE(m_sim->Requests(0, "<45 "), 0);

    // The write stands; the read-back is lost, and the row keeps its text.
    MessageBox::clearShown();
    // Shortens the timeouts, because the silent read-back has to run into them.
    qputenv("VIRELOOM_TIMEOUT_SCALE", "0.01");
    // Only command 45 stays unanswered. The refusal set before no longer applies, as the next
    // write gets through.
    m_sim->Silence(0, 45);
    Modify(QStringLiteral("9"));
    // The variable belongs to the whole process, so a later test would otherwise run with the
    // short timeouts.
    qputenv("VIRELOOM_TIMEOUT_SCALE", "0.1");
    QCOMPARE(m_sim->Parameter(0, 0), 9);
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().text,
             QStringLiteral("Cannot read the parameter value.\r\n\r\nThe controller may be busy"));
    // The controller already holds 9, but the row changes only on a value that was read back.
    QCOMPARE(Cell(list, row, 2), QStringLiteral("    0"));
}

void TestProcessView::parametersUnderALaterHeaderKeepTheirRows()
{
    Start({test::ControllerRunning("GH1", test::ProgramWithVariables(3, "p"))});
    // This is set before the first peek begins. The rows become x, parameters, a, limits and c,
    // numbered 0 to 4, while the parameters are only a (0) and c (1).
    m_sim->ServePeek(0, "<x:\r\nparameters:\r\n a = 1\r\nlimits:\r\n c = 3>");
    QVERIFY(WaitReady());
    auto* list = Child<PeekValueList>("valueList");
    QCOMPARE(Cell(list, 3, 0), QStringLiteral("limits"));
    // Chooses c, which is parameter 1 but stands in row 4. Counting on from the first parameter's
    // row would give 2 + 1 = 3, the limits header.
    ChooseParameter(1);
    Modify(QStringLiteral("8"));
    QCOMPARE(m_sim->Requests(0, "<46 1 8 0>"), 1);
    QCOMPARE(Cell(list, 4, 2), QStringLiteral("    8"));
    // The header row in between must stay without a value.
    QCOMPARE(Cell(list, 3, 2), QString());
    QCOMPARE(Cell(list, 2, 2), QStringLiteral("    1"));

    // The values-only refresh writes into the same rows.
    m_window->OnRefresh(0);
    // The served text still says c = 3, so the 8 does not come from the peek.
    QCOMPARE(Cell(list, 4, 2), QStringLiteral("    8"));
    QCOMPARE(Cell(list, 3, 2), QString());
}

void TestProcessView::advancedWritesOnlyWhatTheUserChanged()
{
    Start({test::ControllerRunning("GH1", test::ProgramWithVariables(4, "p"))});
    QVERIFY(WaitReady());
    // The later check uses the difference, so only writes made through the editor count.
    const int before = m_sim->Requests(0, "<46 ");
    // Arranged before the click that opens the editor. The first function tells when the editor is
    // ready and the second plays the user.
    test::WhenShown(
        QStringLiteral("DlgModifyParameters"),
        [](QWidget* editor) {
            // p3 is the last of the four parameters, so once its row is there the list is
            // complete.
            const auto* list = editor->findChild<EditableListCtrl*>(QStringLiteral("parameterList"));
            return Cell(list, 3, 0) == QStringLiteral("p3");
        },
        [this](QWidget* editor) {
            SaveScreenshot(editor, QStringLiteral("parameter-editor.png"));
            auto* list = editor->findChild<EditableListCtrl*>(QStringLiteral("parameterList"));
            // Ends an edit of row 2, column 1, as if the user had typed 77 over the value of p2.
            list->OnEndLabelEdit(2, 1, QStringLiteral("77"));
            QTest::qWait(20);
            // The program moves p0 on the controller while the editor is open.
            m_sim->SetParameter(0, 0, 99);
            static_cast<QDialog*>(editor)->accept();
        });
    Child<QPushButton>("advancedButton")->click();
    // The write may come after the click has returned, so the value is polled.
    QTRY_COMPARE_WITH_TIMEOUT(m_sim->Parameter(0, 2), 77, kWaitMs);
    // One write for one edited row, although the editor lists four parameters.
    QCOMPARE(m_sim->Requests(0, "<46 ") - before, 1);
    QCOMPARE(m_sim->Parameter(0, 0), 99);
    auto* list = Child<PeekValueList>("valueList");
    QTRY_COMPARE(Cell(list, RowNamed(list, QStringLiteral("p2")), 2), QStringLiteral("   77"));
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestProcessView::advancedCancelledWritesNothing()
{
    Start({test::ControllerRunning("GH1", test::ProgramWithVariables(3, "p"))});
    QVERIFY(WaitReady());
    // Arranges for the next editor to be changed and then ended without accepting, either by its
    // own reject or by the call that closes it from outside.
    const auto editAndEnd = [](bool byControlPanel, DlgControllerView* view) {
        test::WhenShown(
            QStringLiteral("DlgModifyParameters"),
            [](QWidget* editor) {
                return Cell(editor->findChild<EditableListCtrl*>(QStringLiteral("parameterList")), 0, 0)
                       == QStringLiteral("p0");
            },
            [byControlPanel, view](QWidget* editor) {
                editor->findChild<EditableListCtrl*>(QStringLiteral("parameterList"))
                    ->OnEndLabelEdit(1, 1, QStringLiteral("55"));
                // Lets the edit settle before the editor ends, so that there is a real change to
                // throw away.
                QTest::qWait(20);
                if (byControlPanel)
                    QCOMPARE(view->CloseModifyParametersDialog(), 1);
                else
                    static_cast<QDialog*>(editor)->reject();
            });
    };
    // Both ways out must drop the edit.
    for (bool byControlPanel : {false, true}) {
        editAndEnd(byControlPanel, m_window.get());
        Child<QPushButton>("advancedButton")->click();
        // The next round may open its editor only when this one is gone.
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), kWaitMs);
    }
    QTest::qWait(50);
    QCOMPARE(m_sim->Requests(0, "<46 "), 0);
    // With no editor open the call also answers 1.
    QCOMPARE(m_window->CloseModifyParametersDialog(), 1);
}

void TestProcessView::aSilentControllerIsAskedOnceMoreForAllRefreshesThatCameMeanwhile()
{
    // Set before Start, so that the first peek already uses the short timeouts.
    qputenv("VIRELOOM_TIMEOUT_SCALE", "0.005");
    Start({test::ControllerRunning("GH1", test::ProgramWithVariables(3, "p"))});
    // Without a command number the controller answers nothing at all.
    m_sim->Silence(0);
    // The records' refresh reports the missed controller again and again while the peek waits:
    // the requests come from the event loop that the waiting exchange turns.
    QTimer during;
    connect(&during, &QTimer::timeout, this, [&] {
        // The refreshes must arrive while the first peek is waiting, so nothing happens until its
        // first request is on record.
        if (m_sim->Requests(0, "<47 0>") == 0)
            return;
        // Stopped before the calls below, so that the three refreshes are made only once.
        during.stop();
        for (int i = 0; i < 3; ++i)
            m_window->OnRefresh(1);
    });
    during.start(5);
    // A failed peek shows two boxes, so four mean that the first peek and the re-run have both
    // given up.
    QVERIFY(QTest::qWaitFor([] { return MessageBox::shown().size() >= 4; }, kWaitMs));
    // Leaves time for a third peek to show itself, in case the three refreshes were not merged
    // into one.
    QTest::qWait(300);
    qputenv("VIRELOOM_TIMEOUT_SCALE", "0.1");

    // Six asks of three tries for block 0, for the first peek and for one merged re-run.
    QCOMPARE(m_sim->Requests(0, "<47 0>"), 2 * 6 * 3);
    QCOMPARE(MessageBox::shown().size(), 4);
    QCOMPARE(MessageBox::shown().at(0).caption, QStringLiteral("Vireloom - Peek at program execution"));
    QCOMPARE(MessageBox::shown().at(0).text, QStringLiteral("Controller is busy...\r\n\r\nTry again."));
    QCOMPARE(MessageBox::shown().at(1).caption, QStringLiteral("Vireloom"));
    QCOMPARE(MessageBox::shown().at(1).text, QStringLiteral("Cannot receive information."));
    // The status does not return to "Ready...", so WaitReady cannot be used for a failed peek.
    QCOMPARE(Child<QLabel>("statusLine")->text(), QStringLiteral("Requesting information..."));
    QCOMPARE(Child<QComboBox>("parameterCombo")->count(), 0);
    QVERIFY(!Child<QPushButton>("modifyButton")->isEnabled());
}

void TestProcessView::aFailedPeekOfAnotherControllerLeavesNothingToWrite()
{
    qputenv("VIRELOOM_TIMEOUT_SCALE", "0.005");
    Start({test::ControllerRunning("GH1", test::ProgramWithVariables(3, "p")),
           test::ControllerRunning("GH2", test::ProgramWithVariables(3, "q"))});
    QVERIFY(WaitReady());
    auto* combo = Child<QComboBox>("parameterCombo");
    QCOMPARE(combo->count(), 3);

    // The same controller failing keeps what it showed.
    m_sim->Silence(0, 47);
    Child<QPushButton>("refreshButton")->click();
    // The two boxes of one failed peek. They are not cleared, so the second failure below is
    // complete at four.
    QVERIFY(QTest::qWaitFor([] { return MessageBox::shown().size() == 2; }, kWaitMs));
    QCOMPARE(combo->count(), 3);
    QVERIFY(Child<QPushButton>("modifyButton")->isEnabled());

    // Another one failing leaves no parameter of the first on offer.
    m_sim->Silence(1);
    // Changing the tab peeks at GH2. The old names must go even though nothing arrives to replace
    // them, or a write would send the number of a GH1 parameter to GH2.
    Child<QTabBar>("controllerTabs")->setCurrentIndex(1);
    QVERIFY(QTest::qWaitFor([] { return MessageBox::shown().size() == 4; }, kWaitMs));
    qputenv("VIRELOOM_TIMEOUT_SCALE", "0.1");
    QCOMPARE(combo->count(), 0);
    QVERIFY(!Child<QPushButton>("modifyButton")->isEnabled());
    // The button is disabled, so the click has no effect, and neither controller may see a write.
    Modify(QStringLiteral("5"));
    QTest::qWait(50);
    QCOMPARE(m_sim->Requests(1, "<46 "), 0);
    QCOMPARE(m_sim->Requests(0, "<46 "), 0);
}

void TestProcessView::tabsFollowTheControllerList()
{
    Start({test::ControllerRunning("GH1", test::ProgramWithVariables(2, "a")),
           test::ControllerRunning("GH2", test::ProgramWithVariables(2, "b")),
           test::ControllerRunning("GH3", test::ProgramWithVariables(2, "c"))});
    QVERIFY(WaitReady());
    auto* tabs = Child<QTabBar>("controllerTabs");
    QCOMPARE(tabs->count(), 3);
    // Picks the last tab, the one that will vanish when the list shrinks.
    tabs->setCurrentIndex(2);
    QVERIFY(WaitReady());
    QCOMPARE(Child<QComboBox>("parameterCombo")->itemText(0), QStringLiteral("c0"));

    // Two controllers are left: the third tab is gone and the first one is shown.
    m_sim->manager.Clear();
    m_sim->manager.AddController(m_sim->Entry(0));
    m_sim->manager.AddController(m_sim->Entry(1));
    // Changing the manager's list does not update the tabs by itself here. OnRefresh(1) does, and
    // it has also peeked at the newly selected controller when it returns, as the checks follow at
    // once.
    m_window->OnRefresh(1);
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(Child<QComboBox>("parameterCombo")->itemText(0), QStringLiteral("a0"));

    // None is left: nothing to show, nothing to write.
    m_sim->manager.Clear();
    // The log covers the whole network, so a request to any controller would show.
    const size_t requests = m_sim->network->requestLog().size();
    m_window->OnRefresh(1);
    QCOMPARE(tabs->count(), 0);
    QCOMPARE(Child<QComboBox>("parameterCombo")->count(), 0);
    QCOMPARE(Child<PeekValueList>("valueList")->rowCount(), 0);
    QVERIFY(!Child<QPushButton>("modifyButton")->isEnabled());
    QVERIFY(!Child<QPushButton>("advancedButton")->isEnabled());
    // Neither button may lead to a request when there is no controller to send it to.
    Child<QPushButton>("advancedButton")->click();
    Child<QPushButton>("refreshButton")->click();
    QTest::qWait(50);
    QCOMPARE(m_sim->network->requestLog().size(), requests);
}

void TestProcessView::minimiseAndCloseGoThroughTheControlPanel()
{
    Start({test::ControllerRunning("GH1", test::ProgramWithVariables(2, "p"))});
    QVERIFY(WaitReady());
    m_window->setWindowState(Qt::WindowMinimized);
    // The change of state is handled through the event loop, so the call to the host is polled
    // for.
    QTRY_COMPARE(m_host->shown.size(), 1);
    QCOMPARE(m_host->shown.first(), qMakePair(1, 4));
    // The window does not stay minimised itself. It leaves the hiding to the host.
    QVERIFY(!m_window->isMinimized());

    // Esc hides the window and keeps it among the open ones; Close hides it for good.
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    QVERIFY(!m_window->isVisible());
    QCOMPARE(m_host->closed, 0);
    // Shown again, so that the Close button starts from a visible window as Esc did.
    m_window->show();
    Child<QPushButton>("closeButton")->click();
    QVERIFY(!m_window->isVisible());
    // Only Close reports to the host. The count was still 0 after Esc.
    QCOMPARE(m_host->closed, 1);
}

// Does the work of Start by hand, because the mode has to be set between making the host and
// building the window.
void TestProcessView::inFullModeTheFrameNeitherSizesNorPutsAway()
{
    m_sim = std::make_unique<SimulatedProcess>(
        std::vector<sim::ControllerDescription>{test::ControllerRunning("GH1", test::ProgramWithVariables(2, "p"))});
    m_host = std::make_unique<FakeProcessHost>(m_sim->manager);
    m_host->fullMode = true;
    m_window = std::make_unique<DlgControllerView>(*m_host);
    const Qt::WindowFlags flags = m_window->windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    // Equal limits leave the frame no room to resize.
    QCOMPARE(m_window->minimumSize(), m_window->maximumSize());

    m_host->fullMode = false;
    // A second window on the same host. It is local, so it is gone before cleanup releases the
    // host.
    DlgControllerView normal(*m_host);
    QVERIFY(normal.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(normal.maximumSize().width() > normal.minimumSize().width());
}

QTEST_MAIN(TestProcessView)
#include "test_process_view.moc"
