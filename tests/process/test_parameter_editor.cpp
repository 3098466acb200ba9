// The parameter editor against a simulated controller: its fill from a fresh peek, values typed in
// decimal or hexadecimal, the parameter file written and read back with names the program does not
// have, and the failures it tells.

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

#include "process/dlgmodifyparameters.h"
#include "simulatedprocess.h"
#include "widgets/editablelistctrl.h"
#include "widgets/filedialog.h"
#include "widgets/inplaceedit.h"
#include "widgets/messagebox.h"

using namespace vireloom;
using vireloom::test::Cell;
using vireloom::test::SimulatedProcess;

namespace {

// Drives the parameter editor as a user would and checks its cells, its values and the boxes it
// raises. Open starts a simulated controller, shows the editor and waits for the first name to
// arrive; Type and Click then stand in for the in-place edit and the buttons. Message boxes and
// file choices run in test mode, where they are recorded and file names are supplied beforehand,
// so nothing waits for a person. Those records are static and are therefore cleared before each
// test. This limit, in milliseconds, bounds the waits for the editor's peek.
constexpr int kWaitMs = 15000;

// One block (under 1024 characters) of \a count parameters.
std::string ManyParameters(int count)
{
    // Values are kept to one digit to save room: 130 parameters make 15 + 50 + 540 + 210 + 1 = 816
    // characters.
    std::string text = "<x:\nparameters:";
    for (int i = 0; i < count; ++i)
        text += "\np" + std::to_string(i) + " " + std::to_string(i % 10);
    return text + ">";
}

} // namespace

// Qt Test runs the private slots as tests, with init before and cleanup after each one. The
// helpers are ordinary private methods so that they are not run as tests.
class TestParameterEditor : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fillsFromAFreshPeek();
    void valuesAreTypedInDecimalOrHexadecimal();
    void aLongProgramHas128RowsAndKeepsEveryParameter();
    void fileRoundTripMatchesByName();
    void fileFailuresAreTold();
    void aSilentControllerOpensAnEmptyEditor();

private:
    // With a peek text given, the controller answers that text in place of its program's own
    // parameters.
    void Open(std::vector<sim::ControllerDescription> controllers, const std::optional<std::string>& peek = {});
    void Type(int row, const QString& text);
    EditableListCtrl* List() const { return m_editor->findChild<EditableListCtrl*>(QStringLiteral("parameterList")); }
    void Click(const char* button) { m_editor->findChild<QPushButton*>(QLatin1String(button))->click(); }

    // One folder serves all the tests, so each uses file names of its own; it is deleted along
    // with the test object.
    QTemporaryDir m_folder;
    // Declared before the editor, which works on this object's manager, so that the editor is also
    // destroyed first.
    std::unique_ptr<SimulatedProcess> m_sim;
    std::unique_ptr<DlgModifyParameters> m_editor;
};

void TestParameterEditor::init()
{
    MessageBox::setTestMode(true);
    MessageBox::clearShown();
    FileDialog::setTestMode(true);
    FileDialog::clearAsked();
}

void TestParameterEditor::cleanup()
{
    // The editor goes before the simulation whose manager it was given.
    m_editor.reset();
    m_sim.reset();
    FileDialog::setTestMode(false);
    MessageBox::setTestMode(false);
}

// Shown as its opener shows it; the fill follows the first paint. The peek must give parameters.
void TestParameterEditor::Open(std::vector<sim::ControllerDescription> controllers, const std::optional<std::string>& peek)
{
    m_sim = std::make_unique<SimulatedProcess>(std::move(controllers));
    // The false answer must be in place before the editor is shown, because showing it sets off
    // the peek.
    if (peek)
        m_sim->ServePeek(0, *peek);
    m_editor = std::make_unique<DlgModifyParameters>(m_sim->manager, 0, nullptr);
    m_editor->show();
    // A failure here leaves this helper but not the calling test. A program without parameters
    // would never fill the cell and would run into the time limit.
    QVERIFY(QTest::qWaitFor([&] { return !Cell(List(), 0, 0).isEmpty(); }, kWaitMs));
}

// As the in-place editor ends an edit: the text goes into the cell, then the end is reported.
void TestParameterEditor::Type(int row, const QString& text)
{
    // Column 1 holds the decimal value, the one that is edited. The short wait runs the event
    // loop, so that anything the report has queued is done before the caller checks.
    List()->OnEndLabelEdit(row, 1, text);
    QTest::qWait(10);
}

void TestParameterEditor::fillsFromAFreshPeek()
{
    // The program's variables start at ten times their index, so p3 is 30: padded to five
    // characters in decimal, 0x001E in hexadecimal.
    Open({test::ControllerRunning("GH1", test::ProgramWithVariables(4, "p"))});
    EditableListCtrl* list = List();
    QCOMPARE(m_editor->windowTitle(), QStringLiteral("Vireloom -- Modify parameters"));
    QCOMPARE(m_editor->findChild<QLabel*>(QStringLiteral("title"))->text(),
             QStringLiteral("Controller : GH1    URL : ") + QString::fromStdString(m_sim->network->controllerAddress(0)));
    // The row count is fixed. Rows past the last parameter stay blank, and Values holds just the
    // four real ones.
    QCOMPARE(list->rowCount(), DlgModifyParameters::RowCount);
    QCOMPARE(Cell(list, 3, 0), QStringLiteral("p3"));
    QCOMPARE(Cell(list, 3, 1), QStringLiteral("   30"));
    QCOMPARE(Cell(list, 3, 2), QStringLiteral("0x001E"));
    QCOMPARE(Cell(list, 4, 0), QString());
    QCOMPARE(m_editor->Values(), (std::vector<int>{0, 10, 20, 30}));
    // The values as read and the values as edited are kept apart; they agree until something is
    // changed.
    QCOMPARE(m_editor->ReadValues(), m_editor->Values());
    QCOMPARE(m_editor->ControllerEntry(), m_sim->Entry(0));
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestParameterEditor::valuesAreTypedInDecimalOrHexadecimal()
{
    Open({test::ControllerRunning("GH1", test::ProgramWithVariables(2, "p"))});
    // Decimal is tried first, so 10 is ten, while 1A can only be hexadecimal and gives 26.
    // Negative numbers show their low 16 bits: -5 is 65536 - 5 = 0xFFFB. Empty text counts as 0.
    // The last entry has to leave -16 behind, since the refused inputs below check that this value
    // survives.
    const struct {
        const char* typed;
        const char* shown;
        const char* hexadecimal;
        int value;
    } accepted[] = {
        {"10", "   10", "0x000A", 10},     {"1A", "   26", "0x001A", 26},      {"0x1A", "   26", "0x001A", 26},
        {"FFFF", "65535", "0xFFFF", 65535}, {"-5", "   -5", "0xFFFB", -5},      {"", "    0", "0x0000", 0},
        {"32768", "32768", "0x8000", 32768}, {" 7", "    7", "0x0007", 7},    {"-0x10", "  -16", "0xFFF0", -16},
    };
    for (const auto& c : accepted) {
        Type(1, QString::fromLatin1(c.typed));
        QCOMPARE(Cell(List(), 1, 1), QString::fromLatin1(c.shown));
        QCOMPARE(Cell(List(), 1, 2), QString::fromLatin1(c.hexadecimal));
        QCOMPARE(m_editor->Values().at(1), c.value);
    }
    QVERIFY(MessageBox::shown().isEmpty());

    // A trailing space is refused although a leading one is accepted; 0x has no digits, and the
    // long number does not fit. The record is cleared on each pass, so exactly one box must come
    // from each input, and cell and value stay at -16.
    for (const char* refused : {"12 ", "1.5", "0x", "99999999999", "ten"}) {
        MessageBox::clearShown();
        Type(1, QString::fromLatin1(refused));
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().text, QStringLiteral("Please enter a decimal or hexadecimal value"));
        QCOMPARE(Cell(List(), 1, 1), QStringLiteral("  -16"));
        QCOMPARE(m_editor->Values().at(1), -16);
    }

    // A look at a cell that leaves it as it was changes nothing, also where it reads "error".
    MessageBox::clearShown();
    Type(0, QStringLiteral("32768"));
    // An edit that ends with no text at all, unlike empty text, leaves the cell alone; empty text
    // would have set it to 0.
    List()->OnEndLabelEdit(1, 1, std::nullopt);
    QTest::qWait(10);
    QVERIFY(MessageBox::shown().isEmpty());

    // A row without a parameter shows what was typed; no parameter comes of it.
    Type(10, QStringLiteral("5"));
    QCOMPARE(Cell(List(), 10, 1), QStringLiteral("    5"));
    QCOMPARE(m_editor->Values().size(), 2u);
    // Typing sends nothing to the controller: no request that starts with 46 has gone out.
    QCOMPARE(m_sim->Requests(0, "<46 "), 0);
}

void TestParameterEditor::aLongProgramHas128RowsAndKeepsEveryParameter()
{
    // The peek text replaces the program's single parameter with 130, more than the editor has
    // rows.
    Open({test::ControllerRunning("GH1", test::ProgramWithVariables(1, "p"))}, ManyParameters(130));
    QVERIFY(ManyParameters(130).size() < 1024);
    QCOMPARE(m_editor->Values().size(), 130u);
    QCOMPARE(List()->rowCount(), DlgModifyParameters::RowCount);
    // The last row shows p127. Parameters p128 and p129 have no row, yet they stay in Values and
    // so reach the file.
    QCOMPARE(Cell(List(), 127, 0), QStringLiteral("p127"));

    const QString path = m_folder.filePath(QStringLiteral("long.qbf"));
    FileDialog::setNextAnswer(path);
    Click("writeToFileButton");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // One line for each parameter, those without a row included.
    QCOMPARE(file.readAll().count("\r\n"), 130);

    // An answer serves one file choice, so the name is given again for reading.
    FileDialog::setNextAnswer(path);
    Click("readFromFileButton");
    // The single box is the report on reading; writing the file raised none.
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().text, QStringLiteral("130 out of 130 parameters matched."));
}

void TestParameterEditor::fileRoundTripMatchesByName()
{
    Open({test::ControllerRunning("GH1", test::ProgramWithVariables(3, "p"))});
    Type(1, QStringLiteral("-4"));
    const QString written = m_folder.filePath(QStringLiteral("house.qbf"));
    FileDialog::setNextAnswer(written);
    Click("writeToFileButton");
    QCOMPARE(FileDialog::asked().size(), 1);
    QVERIFY(FileDialog::asked().first().mode == FileDialog::Mode::Save);
    QCOMPARE(FileDialog::asked().first().title, QStringLiteral("Vireloom - Select a file to write the parameter list"));
    QCOMPARE(FileDialog::asked().first().filter, QStringLiteral("Vireloom backup files (*.qbf);;All files (*)"));
    QFile file(written);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("p0 0\r\np1 -4\r\np2 20\r\n"));
    QVERIFY(MessageBox::shown().isEmpty());

    // A file from an older program, written by hand: LF lines, a name the program lost, one twice.
    const QString older = m_folder.filePath(QStringLiteral("older.qbf"));
    QFile edited(older);
    QVERIFY(edited.open(QIODevice::WriteOnly));
    // Three of these lines name a parameter of the program, and p0 counts twice, which makes the 3
    // in the message; p1 is not in the file. The unknown name is passed over without a box of its
    // own.
    edited.write("p2 32768\nheatStarts 7\np0 11\np0 12\n");
    edited.close();
    FileDialog::setNextAnswer(older);
    Click("readFromFileButton");
    QCOMPARE(FileDialog::asked().last().title, QStringLiteral("Vireloom - Select a parameter list file"));
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().caption, QStringLiteral("Vireloom -- read parameter list from file"));
    QCOMPARE(MessageBox::shown().first().text, QStringLiteral("3 out of 3 parameters matched."));
    // The later p0 line wins with 12, and p1 keeps the -4 typed earlier because no line names it.
    QCOMPARE(m_editor->Values(), (std::vector<int>{12, -4, 32768}));
    // Read from a file, 32768 shows as error, whereas the same number typed in shows as itself.
    // The value behind the cell is 32768 either way.
    QCOMPARE(Cell(List(), 2, 1), QStringLiteral("error"));
    QCOMPARE(Cell(List(), 0, 1), QStringLiteral("   12"));
    // The file changes the editor only; the controller hears of it at OK.
    QCOMPARE(m_sim->Requests(0, "<46 "), 0);

    // Cancelled choices do nothing.
    MessageBox::clearShown();
    // No answer has been set for these two clicks, which the file dialog treats as cancelled.
    Click("readFromFileButton");
    Click("writeToFileButton");
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestParameterEditor::fileFailuresAreTold()
{
    Open({test::ControllerRunning("GH1", test::ProgramWithVariables(2, "p"))});
    // No test writes this name, so opening it to read fails. The write below fails because its
    // target is a folder.
    FileDialog::setNextAnswer(m_folder.filePath(QStringLiteral("missing.qbf")));
    Click("readFromFileButton");
    FileDialog::setNextAnswer(m_folder.path());
    Click("writeToFileButton");
    // One box for each failure, in the order of the clicks; neither attempt alters the values.
    QCOMPARE(MessageBox::shown().size(), 2);
    QCOMPARE(MessageBox::shown().at(0).caption, QStringLiteral("Vireloom -- open parameter list file"));
    QCOMPARE(MessageBox::shown().at(0).text, QStringLiteral("Cannot open the file."));
    QCOMPARE(MessageBox::shown().at(1).caption, QStringLiteral("Vireloom -- save parameter list to file"));
    QCOMPARE(MessageBox::shown().at(1).text, QStringLiteral("Cannot open the file."));
    QCOMPARE(m_editor->Values(), (std::vector<int>{0, 10}));
}

void TestParameterEditor::aSilentControllerOpensAnEmptyEditor()
{
    // Shrinks the timeouts so that giving up on the silent controller takes little time. It is set
    // before anything is sent and raised to 0.1 once both boxes have come.
    qputenv("VIRELOOM_TIMEOUT_SCALE", "0.005");
    // Built by hand because Open waits for a first name, which never comes here.
    m_sim = std::make_unique<SimulatedProcess>(
        std::vector<sim::ControllerDescription>{test::ControllerRunning("GH1", test::ProgramWithVariables(2, "p"))});
    m_sim->Silence(0);
    m_editor = std::make_unique<DlgModifyParameters>(m_sim->manager, 0, nullptr);
    m_editor->show();
    // The core reports the busy controller first, through the notice sink of the simulated
    // process; the message that nothing was received follows.
    QVERIFY(QTest::qWaitFor([] { return MessageBox::shown().size() == 2; }, kWaitMs));
    qputenv("VIRELOOM_TIMEOUT_SCALE", "0.1");
    QCOMPARE(MessageBox::shown().at(0).text, QStringLiteral("Controller is busy...\r\n\r\nTry again."));
    QCOMPARE(MessageBox::shown().at(1).text, QStringLiteral("Cannot receive information."));
    QCOMPARE(Cell(List(), 0, 0), QString());
    QVERIFY(m_editor->Values().empty());

    // Nothing to write to a file either.
    MessageBox::clearShown();
    Click("writeToFileButton");
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().text, QStringLiteral("The parameter list is empty."));
    // The empty list is noticed before a file name is asked for, so no file dialog comes up.
    QVERIFY(FileDialog::asked().isEmpty());
}

QTEST_MAIN(TestParameterEditor)
#include "test_parameter_editor.moc"
