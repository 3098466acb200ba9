// The peek dialog against a simulated controller: found by name and address or ended at once,
// its rows without padding, Modify with the read-back shown in full, and its failed peeks.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "process/dlgpeek.h"
#include "process/peekvaluelist.h"
#include "simulatedprocess.h"
#include "widgets/messagebox.h"

using namespace vireloom;
using vireloom::test::Cell;
using vireloom::test::RowNamed;
using vireloom::test::SaveScreenshot;
using vireloom::test::SimulatedProcess;

namespace {

// Drives the modal peek dialog against a simulation with one controller, "GH1". Start builds the
// simulation, and Run opens the dialog and hands it to a callback while exec() is still blocking,
// then accepts it. The callbacks work on the dialog's widgets by object name and compare them with
// the simulation's parameters and request log. Message boxes are recorded in test mode, so a test
// can count them and read their texts.
constexpr int kWaitMs = 15000;

} // namespace

class TestPeekDialog : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aControllerNotInTheListEndsTheDialogAtOnce();
    void showsTheValuesAndModifiesOneParameter();
    void withoutParametersTheModifyGroupIsDisabled();
    void failedPeeksKeepWhatWasShown();

private:
    // Must come before Run, which takes the manager and the address from the simulation. With a
    // peek text given, controller 0 serves that text.
    void Start(const std::optional<std::string>& peek = {});
    /// Runs the dialog as its openers do, with \a act once its first peek has ended.
    int Run(const std::function<void(QWidget*)>& act, const QString& name = QStringLiteral("GH1"));

    // Built by Start and dropped in cleanup, so no test sees the parameters, faults or request log
    // of another.
    std::unique_ptr<SimulatedProcess> m_sim;
};

void TestPeekDialog::init()
{
    MessageBox::setTestMode(true);
    // The list of recorded boxes is shared by all tests, and some of them check its exact size.
    MessageBox::clearShown();
}

void TestPeekDialog::cleanup()
{
    m_sim.reset();
    MessageBox::setTestMode(false);
}

void TestPeekDialog::Start(const std::optional<std::string>& peek)
{
    m_sim = std::make_unique<SimulatedProcess>(
        std::vector<sim::ControllerDescription>{test::ControllerRunning("GH1", test::ProgramWithVariables(3, "p"))});
    if (peek)
        m_sim->ServePeek(0, *peek);
}

int TestPeekDialog::Run(const std::function<void(QWidget*)>& act, const QString& name)
{
    // The first peek has ended once it showed rows or its busy box.
    const qsizetype boxes = MessageBox::shown().size();
    // Has to be set up before exec(), which does not return until the dialog closes. A check that
    // fails inside act leaves only act, so accept() still runs and the dialog cannot hang the
    // test.
    test::WhenShown(
        QStringLiteral("DlgPeek"),
        [boxes](QWidget* dialog) {
            return dialog->findChild<PeekValueList*>(QStringLiteral("valueList"))->rowCount() > 0
                   || MessageBox::shown().size() > boxes;
        },
        [act](QWidget* dialog) {
            act(dialog);
            static_cast<QDialog*>(dialog)->accept();
        });
    DlgPeek dialog(m_sim->manager, name, QString::fromStdString(m_sim->network->controllerAddress(0)));
    return dialog.exec();
}

void TestPeekDialog::aControllerNotInTheListEndsTheDialogAtOnce()
{
    Start();
    const QString address = QString::fromStdString(m_sim->network->controllerAddress(0));
    // One wrong name, one wrong address, and a name that differs only in case: both parts must
    // match, and the name exactly.
    for (const auto& [name, where] : {std::pair{QStringLiteral("GH2"), address},
                                      std::pair{QStringLiteral("GH1"), QStringLiteral("127.0.0.9")},
                                      std::pair{QStringLiteral("gh1"), address}}) {
        // No callback waits for this dialog, so exec() has to come back by itself, and without
        // ever showing a window.
        DlgPeek dialog(m_sim->manager, name, where);
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
    }
    // The lookup is decided without asking the controller anything.
    QCOMPARE(m_sim->network->requestLog().size(), size_t{0});
}

void TestPeekDialog::showsTheValuesAndModifiesOneParameter()
{
    Start();
    QCOMPARE(Run([this](QWidget* dialog) {
        auto* list = dialog->findChild<PeekValueList*>(QStringLiteral("valueList"));
        auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("parameterCombo"));
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("valueField"));
        auto* modify = dialog->findChild<QPushButton*>(QStringLiteral("modifyButton"));
        // The row is looked up by name because header rows shift the positions. Column 2 is the
        // decimal value, column 3 the hexadecimal one: 20 is 0x0014.
        const int row = RowNamed(list, QStringLiteral("p2"));
        QCOMPARE(Cell(list, row, 2), QStringLiteral("20"));
        QCOMPARE(Cell(list, row, 3), QStringLiteral("0x0014"));
        QCOMPARE(combo->count(), 3);
        QCOMPARE(field->text(), QStringLiteral("0"));
        SaveScreenshot(dialog, QStringLiteral("peek-dialog.png"));

        // A pick shows the value the peek gave; nothing is asked.
        const size_t before = m_sim->network->requestLog().size();
        combo->setCurrentIndex(2);
        QCOMPARE(field->text(), QStringLiteral("20"));
        QCOMPARE(m_sim->network->requestLog().size(), before);

        // Digits only: no sign reaches the field.
        field->clear();
        // Typed key by key, since setText() would go past the field's input check. Of "-7x" only
        // the 7 gets in.
        QTest::keyClicks(field, QStringLiteral("-7x"));
        QCOMPARE(field->text(), QStringLiteral("7"));
        modify->click();
        QCOMPARE(m_sim->Parameter(0, 2), 7);
        // In the request, 2 is the parameter's position and 7 the new value. The checks follow the
        // click without waiting, so the write and its read-back must be over when click() returns.
        QCOMPARE(m_sim->Requests(0, "<46 2 7 0>"), 1);
        QCOMPARE(Cell(list, row, 2), QStringLiteral("7"));
        QCOMPARE(Cell(list, row, 3), QStringLiteral("0x0007"));

        // The read-back is shown in full, all 32 bits of it.
        m_sim->SetParameter(0, 2, -1);
        // From here on each answer to command 45, which reads the value back after the write, is
        // replaced by -1.
        sim::Faults minusOne;
        minusOne.command = 45;
        minusOne.replace = sim::Faults::kAlways;
        minusOne.replacement = "<-1>";
        m_sim->network->setFaults(0, minusOne);
        // 65535 is 0xFFFF, the same 16 bits as -1. The list must show what came back, not what was
        // typed.
        field->setText(QStringLiteral("65535"));
        modify->click();
        QCOMPARE(Cell(list, row, 2), QStringLiteral("-1"));
        QCOMPARE(Cell(list, row, 3), QStringLiteral("0xFFFFFFFF"));
        // The field takes the negative read-back although the user could not type its sign.
        QCOMPARE(field->text(), QStringLiteral("-1"));

        // An empty field is written as 0.
        field->clear();
        modify->click();
        QCOMPARE(m_sim->Requests(0, "<46 2 0 0>"), 1);
    }),
             int(QDialog::Accepted));
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestPeekDialog::withoutParametersTheModifyGroupIsDisabled()
{
    // A peek text with an input section only: row 0 is the header, row 1 is t1, and there is no
    // parameter to modify. The list itself stays usable.
    Start("<inputs:\r\n t1 = 215>");
    Run([](QWidget* dialog) {
        auto* list = dialog->findChild<PeekValueList*>(QStringLiteral("valueList"));
        QCOMPARE(Cell(list, 1, 2), QStringLiteral("215"));
        QVERIFY(list->isEnabled());
        for (const char* control : {"parameterCombo", "valueField", "modifyButton"})
            QVERIFY2(!dialog->findChild<QWidget*>(QLatin1String(control))->isEnabled(), control);
    });
}

void TestPeekDialog::failedPeeksKeepWhatWasShown()
{
    // The timeouts are scaled down because this test waits out several of them on a silent
    // controller.
    qputenv("VIRELOOM_TIMEOUT_SCALE", "0.005");
    Start();
    Run([this](QWidget* dialog) {
        auto* list = dialog->findChild<PeekValueList*>(QStringLiteral("valueList"));
        const int rows = list->rowCount();
        QVERIFY(rows > 0);
        // Silenced only after the first peek has filled the list, so that the failing refresh has
        // rows to keep.
        m_sim->Silence(0);
        dialog->findChild<QPushButton*>(QStringLiteral("refreshButton"))->click();
        // A failed refresh gives two boxes in this order: first the busy box, then the one saying
        // that no data could be read.
        QCOMPARE(MessageBox::shown().size(), 2);
        QCOMPARE(MessageBox::shown().at(0).text, QStringLiteral("Controller is busy...\r\n\r\nTry again."));
        QCOMPARE(MessageBox::shown().at(1).text,
                 QStringLiteral("Cannot read data from the controller.\r\n\r\nThe controller may be busy."));
        QCOMPARE(list->rowCount(), rows);
    });

    // Failing at once: only the controller's busy box, an empty list, and Modify finds nothing.
    MessageBox::clearShown();
    // The controller is still silent, so the opening peek fails too. Run notices this by the new
    // box, as no row ever appears.
    Run([this](QWidget* dialog) {
        QCOMPARE(dialog->findChild<PeekValueList*>(QStringLiteral("valueList"))->rowCount(), 0);
        dialog->findChild<QPushButton*>(QStringLiteral("modifyButton"))->click();
        // Counts requests that begin with the write command: with no parameter in the combo,
        // Modify must send none.
        QCOMPARE(m_sim->Requests(0, "<46 "), 0);
    });
    qputenv("VIRELOOM_TIMEOUT_SCALE", "0.1");
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().caption, QStringLiteral("Vireloom - Peek at program execution"));
}

QTEST_MAIN(TestPeekDialog)
#include "test_peek_dialog.moc"
