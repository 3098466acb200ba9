// The temperature template's wizard as the grower walks it: the four pages over the sheet, the
// names asked of the program (a stand-in here), the checks made when a page is left by Back or
// Next, the boundary edits, the range lists following the outputs, and the work file Finish
// writes. Screenshots of the four pages.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

#include "dlgaddvariable.h"
#include "fakenames.h"
#include "modalanswer.h"
#include "psheet.h"
#include "screenshot.h"
#include "widgets/messagebox.h"
#include "widgets/wizardpage.h"
#include "workfile.h"

using namespace vireloom;
using vireloom::test::FakeNames;

namespace {

// Walks the real wizard sheet through its widgets, found by object name, and compares what it
// shows, stores and writes. RunWizard puts the host's path, name and notes into the sheet's data,
// arms a walk for the moment the sheet is modal, then blocks in Run until Finish or a reject ends
// it. Walks mostly copy what they see into locals that are checked after Run returns, because a
// failed check inside a walk leaves only the lambda. Message boxes are recorded in test mode and
// cleared before each case.
const QString kPropagation = QStringLiteral("Propagation (127.0.0.2)");
// Sorts before kPropagation ("Prod" before "Prop"), though the fake program lists it second, so a
// sorted combo is told apart from an unsorted one.
const QString kProduction = QStringLiteral("Production (127.0.0.3)");

// Looks for the page first and the widget inside it, because pages reuse names such as networkList
// and chosenList. The result is null when the page is not found or the widget has another type.
template <typename Widget>
Widget* child(QWidget& sheet, const char* page, const char* name)
{
    QWidget* found = sheet.findChild<QWidget*>(QString::fromLatin1(page));
    return found == nullptr ? nullptr : found->findChild<Widget*>(QString::fromLatin1(name));
}

// Does nothing on a disabled button, as with a real click, so the state that enables it has to be
// set up first. The page must have a button of that name.
void click(QWidget& sheet, const char* page, const char* name)
{
    child<QPushButton>(sheet, page, name)->click();
}

// For the sheet's own Back, Next and Finish buttons, which are looked up on the whole sheet and
// not within a page.
void press(PSheet& sheet, const char* button)
{
    sheet.findChild<QPushButton*>(QString::fromLatin1(button))->click();
}

// An empty string stands for no active page, so a comparison fails with a readable text.
QString activePage(const PSheet& sheet)
{
    return sheet.ActivePage() == nullptr ? QString() : sheet.ActivePage()->objectName();
}

// Keeps the row order, so comparing the result checks the sorting as well as the contents.
QStringList items(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts.append(list->item(row)->text());
    return texts;
}

// Selects row by row, which needs a list that allows more than one selected row.
void selectAll(QListWidget* list)
{
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setSelected(true);
}

// Sets every row to selected or not, so an earlier selection is replaced. With rows Fan1 and
// Heater, asking for Heater leaves Heater alone selected; a text not in the list is ignored.
void selectItems(QListWidget* list, const QStringList& texts)
{
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setSelected(texts.contains(list->item(row)->text()));
}

// An entry the combo does not hold gives index -1, which clears the choice instead of failing
// here.
void chooseController(PSheet& sheet, const char* page, const QString& entry)
{
    auto* combo = child<QComboBox>(sheet, page, "controllerCombo");
    combo->setCurrentIndex(combo->findText(entry));
}

// Chooses every variable the controller offers on the page and goes Next.
void chooseAllAndNext(PSheet& sheet, const char* page, const QString& entry)
{
    chooseController(sheet, page, entry);
    // The controller must be chosen first, since that fills the network list these rows come from.
    selectAll(child<QListWidget>(sheet, page, "networkList"));
    click(sheet, page, "copyButton");
    press(sheet, "nextButton");
}

void addVariable(PSheet& sheet, const char* page, const QString& name)
{
    // Armed before the click below, because the click does not return until the dialog has closed.
    // The name is captured by value as the answer runs later.
    test::whenModal<DlgAddVariable>([name](DlgAddVariable& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("variableNameEdit"))->setText(name);
        dialog.accept();
    });
    click(sheet, page, "addButton");
}

// Joins caption and text, so one list comparison covers which boxes came up, their wording and
// their order.
QStringList boxTexts()
{
    QStringList texts;
    for (const MessageBox::Shown& shown : MessageBox::shown())
        texts.append(shown.caption + QStringLiteral(": ") + shown.text);
    return texts;
}

} // namespace

// The fake names and the folder are shared by the cases, while each case builds its own sheet and
// uses its own file names, so no case reads a file another one wrote.
class TestTemplatePages : public QObject {
    Q_OBJECT

private:
    FakeNames m_names;
    QWidget m_mainWindow;
    QTemporaryDir m_folder;

    // Hides the namespace's WorkFile inside this class, which is why the cases write
    // vireloom::WorkFile for the codec's Load and Save.
    QString WorkFile(const char* name) const { return m_folder.filePath(QString::fromLatin1(name)); }

    // Runs the wizard for a module, \a walk driving it; the sheet's run result.
    int RunWizard(PSheet& sheet, const QString& workFile, std::function<void(PSheet&)> walk)
    {
        // Must come before Run, which reads the work file at this path. The order is path, module
        // name, notes.
        sheet.Data().TakeHostData({workFile, QStringLiteral("Bench"), QStringLiteral("Greenhouse 1")});
        test::whenModal<PSheet>([walk](PSheet& shown) {
            walk(shown);
            // A walk that stops before Finish leaves the sheet open; without this reject, Run
            // would never return.
            if (shown.isVisible())
                shown.reject();
        });
        return sheet.Run(0);
    }

private slots:
    void initTestCase()
    {
        MessageBox::setTestMode(true);
        m_names.window = &m_mainWindow;
        m_names.controllers = {kPropagation, kProduction};
        // Deliberately not in alphabetical order, so a sorted list can be told from one that keeps
        // the program's order.
        m_names.inputs[kPropagation] = {QStringLiteral("LeafTemp"), QStringLiteral("AirTemp")};
        m_names.inputs[kProduction] = {QStringLiteral("SoilTemp")};
        m_names.outputs[kPropagation] = {QStringLiteral("Heater"), QStringLiteral("Fan1")};
        m_names.outputs[kProduction] = {QStringLiteral("Vent")};
    }
    void cleanupTestCase() { MessageBox::setTestMode(false); }
    void init() { MessageBox::clearShown(); }

    void theGrowerWalksThePagesAndFinishWritesTheWorkFile()
    {
        const QString path = WorkFile("walk.cwt");
        // The temporary closes at the end of the statement and leaves a file of zero bytes. With
        // no file at all the wizard would report a bad work file.
        QFile(path).open(QIODevice::WriteOnly); // a new module: an empty work file
        PSheet sheet(&m_names, nullptr);
        QStringList shots;
        QStringList networkInputs;
        QString controllerShown;
        // Capturing by reference holds because RunWizard does not return before the walk is over.
        const int result = RunWizard(sheet, path, [&](PSheet& shown) {
            // Inputs: the program's controllers, sorted; the first chosen and its inputs listed.
            auto* combo = child<QComboBox>(shown, "ppInputs", "controllerCombo");
            controllerShown = combo->currentText();
            chooseController(shown, "ppInputs", kPropagation);
            networkInputs = items(child<QListWidget>(shown, "ppInputs", "networkList"));
            selectAll(child<QListWidget>(shown, "ppInputs", "networkList"));
            click(shown, "ppInputs", "copyButton");
            // With a single input the mode radios are disabled, so both inputs are copied before
            // this click.
            child<QRadioButton>(shown, "ppInputs", "modeRadio1")->click();
            auto* ranges = child<QComboBox>(shown, "ppInputs", "rangesCombo");
            ranges->setCurrentIndex(1);
            // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the
            // user, so the walk emits it itself.
            emit ranges->activated(1);
            auto* hysteresis = child<QComboBox>(shown, "ppInputs", "hysteresisCombo");
            // The index is the stored value here, while the ranges combo starts at two: its index
            // 1 means three ranges.
            hysteresis->setCurrentIndex(2);
            emit hysteresis->activated(2);
            if (test::saveScreenshot(shown, QStringLiteral("template-inputs.png")))
                shots << QStringLiteral("inputs");
            press(shown, "nextButton");

            chooseAllAndNext(shown, "ppOutputs", kPropagation);
            // Row 3 of three reads "from" only; the boundaries make the next row's "from".
            child<QLineEdit>(shown, "ppSettings", "boundaryEdit1")->setText(QStringLiteral("15"));
            child<QLineEdit>(shown, "ppSettings", "boundaryEdit2")->setText(QStringLiteral("25"));
            // Outputs start on the "off" side of each range, so only those to be turned on need
            // moving.
            selectItems(child<QListWidget>(shown, "ppSettings", "turnOffList1"), {QStringLiteral("Heater")});
            click(shown, "ppSettings", "toOnButton1");
            selectItems(child<QListWidget>(shown, "ppSettings", "turnOffList3"), {QStringLiteral("Fan1")});
            click(shown, "ppSettings", "toOnButton3");
            // Three ranges need two boundaries, so the third edit and the fourth range's lists
            // exist but are hidden.
            QVERIFY(!child<QLineEdit>(shown, "ppSettings", "boundaryEdit3")->isVisible());
            QVERIFY(!child<QListWidget>(shown, "ppSettings", "turnOnList4")->isVisible());
            // The 25 typed as the end of row 2 shows up as the start of row 3, giving ranges up to
            // 15, 15 to 25, and from 25.
            QCOMPARE(child<QLabel>(shown, "ppSettings", "fromText3")->text(), QStringLiteral("25"));
            if (test::saveScreenshot(shown, QStringLiteral("template-settings.png")))
                shots << QStringLiteral("settings");
            press(shown, "nextButton");

            // The empty work file gave no name, so the one from the host data stands.
            QCOMPARE(child<QLineEdit>(shown, "ppCodeGeneration", "moduleNameEdit")->text(), QStringLiteral("Bench"));
            QVERIFY(child<QLabel>(shown, "ppCodeGeneration", "closingText")->isEnabled());
            child<QPlainTextEdit>(shown, "ppCodeGeneration", "moduleNotesEdit")
                ->setPlainText(QStringLiteral("Bench heating\nsown in March"));
            if (test::saveScreenshot(shown, QStringLiteral("template-code-generation.png")))
                shots << QStringLiteral("code generation");
            press(shown, "finishButton");
        });

        QCOMPARE(result, 1);
        QCOMPARE(controllerShown, kProduction);
        QCOMPARE(networkInputs, (QStringList{QStringLiteral("LeafTemp"), QStringLiteral("AirTemp")}));
        QCOMPARE(shots.size(), 3);
        QVERIFY2(MessageBox::shown().isEmpty(), qPrintable(boxTexts().join(QLatin1Char('\n'))));
        QCOMPARE(sheet.Data().code, QStringLiteral("// new code\r\n"));
        TemperatureTemplate written;
        // Reads the file back from disk, so the checks below cover what Finish saved and not just
        // what the sheet holds in memory.
        QCOMPARE(vireloom::WorkFile::Load(path, written), WorkFileCodec::Status::Loaded);
        QCOMPARE(written.moduleName, QStringLiteral("Bench"));
        QCOMPARE(written.moduleNotes, QStringLiteral("Bench heating\nsown in March"));
        // The chosen list is sorted, unlike the network list above, which keeps the program's
        // order.
        QCOMPARE(written.inputVariables, (QStringList{QStringLiteral("AirTemp"), QStringLiteral("LeafTemp")}));
        QCOMPARE(written.outputVariables, (QStringList{QStringLiteral("Fan1"), QStringLiteral("Heater")}));
        QCOMPARE(written.numberOfRanges, 3);
        QCOMPARE(written.hysteresis, 2);
        QCOMPARE(written.temperatureMode, 1);
        // Four boundaries are stored whatever the number of ranges; the two not in use stay 0.
        QCOMPARE(written.boundaries, (std::array<int, 4>{15, 25, 0, 0}));
        QCOMPARE(written.TurnOn(1), QStringList{QStringLiteral("Heater")});
        QCOMPARE(written.TurnOff(1), QStringList{QStringLiteral("Fan1")});
        // Range 2 was never touched, so nothing is turned on and both outputs are off.
        QCOMPARE(written.TurnOn(2), QStringList());
        QCOMPARE(written.TurnOff(2), (QStringList{QStringLiteral("Fan1"), QStringLiteral("Heater")}));
        QCOMPARE(written.TurnOn(3), QStringList{QStringLiteral("Fan1")});
        // Range 5 lies beyond the three in use, yet it holds the outputs too, ready if more ranges
        // are chosen later.
        QCOMPARE(written.TurnOff(5), (QStringList{QStringLiteral("Fan1"), QStringLiteral("Heater")}));
    }

    void theOutputsPageIsSeen()
    {
        PSheet sheet(&m_names, nullptr);
        bool saved = false;
        RunWizard(sheet, WorkFile("outputs.cwt"), [&](PSheet& shown) {
            // The inputs page lets Next through only with at least one input, and a name added by
            // hand is enough.
            addVariable(shown, "ppInputs", QStringLiteral("AirTemp"));
            press(shown, "nextButton");
            chooseController(shown, "ppOutputs", kPropagation);
            selectItems(child<QListWidget>(shown, "ppOutputs", "networkList"), {QStringLiteral("Heater")});
            click(shown, "ppOutputs", "copyButton");
            saved = test::saveScreenshot(shown, QStringLiteral("template-outputs.png"));
        });
        // Checked out here because RunWizard must first reject the sheet, which the walk leaves
        // open on the outputs page.
        QVERIFY(saved);
    }

    void everyPageChecksItsFieldsWhenLeftByBackOrNext()
    {
        const QString path = WorkFile("checks.cwt");
        QFile::remove(path);
        // Starts the file at zero bytes, so the size check at the end can show that a cancelled
        // run wrote nothing.
        QFile(path).open(QIODevice::WriteOnly);
        PSheet sheet(&m_names, nullptr);
        QStringList pagesSeen;
        RunWizard(sheet, path, [&](PSheet& shown) {
            press(shown, "nextButton");          // no input chosen
            pagesSeen << activePage(shown);
            addVariable(shown, "ppInputs", QStringLiteral("AirTemp"));
            press(shown, "nextButton");
            press(shown, "backButton");          // no output chosen: Back checks too
            pagesSeen << activePage(shown);
            addVariable(shown, "ppOutputs", QStringLiteral("Heater"));
            press(shown, "nextButton");
            auto* first = child<QLineEdit>(shown, "ppSettings", "boundaryEdit1");
            auto* second = child<QLineEdit>(shown, "ppSettings", "boundaryEdit2");
            first->setText(QStringLiteral("20"));
            press(shown, "nextButton");          // two ranges: only one boundary, nothing to compare
            pagesSeen << activePage(shown);
            // Three steps back from code generation: settings, outputs, inputs. Each page left on
            // the way passes its check.
            press(shown, "backButton");
            press(shown, "backButton");
            press(shown, "backButton");
            auto* ranges = child<QComboBox>(shown, "ppInputs", "rangesCombo");
            ranges->setCurrentIndex(1);
            emit ranges->activated(1);           // three ranges
            press(shown, "nextButton");
            press(shown, "nextButton");
            // The first boundary still holds 20 from before, so equal values are tried here and
            // not just falling ones.
            second->setText(QStringLiteral("20"));
            press(shown, "nextButton");          // 20, 20: not rising
            pagesSeen << activePage(shown);
            first->setText(QStringLiteral("10"));
            // Falls below the second boundary's 20, but three ranges use only two boundaries, so
            // 10 and 20 are compared and Next goes through.
            child<QLineEdit>(shown, "ppSettings", "boundaryEdit3")->setText(QStringLiteral("0")); // hidden
            press(shown, "nextButton");
            pagesSeen << activePage(shown);
            auto* name = child<QLineEdit>(shown, "ppCodeGeneration", "moduleNameEdit");
            auto* notes = child<QPlainTextEdit>(shown, "ppCodeGeneration", "moduleNotesEdit");
            name->clear();
            press(shown, "backButton");          // Back needs a name too
            pagesSeen << activePage(shown);
            // The name is put back so that the empty notes are the one thing left for Finish to
            // refuse.
            name->setText(QStringLiteral("Bench"));
            notes->clear();
            QVERIFY(!child<QLabel>(shown, "ppCodeGeneration", "closingText")->isEnabled());
            press(shown, "finishButton");        // Finish checks again
            pagesSeen << activePage(shown);
            // A refused Finish keeps the sheet open; RunWizard then rejects it, which makes this a
            // cancelled run.
            QVERIFY(shown.isVisible());
        });
        // Seven stops but five boxes: the third and fifth entries are moves that went through, and
        // each of the others is a refusal that kept the page.
        QCOMPARE(pagesSeen, (QStringList{QStringLiteral("ppInputs"), QStringLiteral("ppOutputs"),
                                         QStringLiteral("ppCodeGeneration"), QStringLiteral("ppSettings"),
                                         QStringLiteral("ppCodeGeneration"), QStringLiteral("ppCodeGeneration"),
                                         QStringLiteral("ppCodeGeneration")}));
        const QString required = QStringLiteral("Vireloom -- Data required: At least one ");
        QCOMPARE(boxTexts(), (QStringList{
            required + QStringLiteral("input variable must be specified."),
            required + QStringLiteral("output variable must be specified."),
            QStringLiteral("Vireloom -- Error: Invalid ranges!\r\n\r\nRanges must be in a strictly increasing order."),
            QStringLiteral("Vireloom -- Input Required: A module name is required."),
            QStringLiteral("Vireloom -- Input Required: Module notes are required.")}));
        for (const MessageBox::Shown& shown : MessageBox::shown())
            QCOMPARE(shown.icon, MessageBox::Icon::Warning);
        // Cancel wrote nothing.
        QCOMPARE(QFileInfo(path).size(), 0);
    }

    void goingBackKeepsTheControllerListAndItsChoice()
    {
        PSheet sheet(&m_names, nullptr);
        // The counter belongs to the shared fake and still holds the questions of earlier cases,
        // so it restarts here.
        m_names.controllerQuestions = 0;
        QStringList entries;
        QString chosen;
        RunWizard(sheet, WorkFile("back.cwt"), [&](PSheet& shown) {
            chooseController(shown, "ppInputs", kPropagation);
            addVariable(shown, "ppInputs", QStringLiteral("AirTemp"));
            press(shown, "nextButton");
            press(shown, "backButton");
            press(shown, "nextButton");
            press(shown, "backButton");
            auto* combo = child<QComboBox>(shown, "ppInputs", "controllerCombo");
            for (int index = 0; index < combo->count(); ++index)
                entries << combo->itemText(index);
            chosen = combo->currentText();
        });
        QCOMPARE(entries, (QStringList{kProduction, kPropagation}));
        QCOMPARE(chosen, kPropagation);
        QCOMPARE(m_names.controllerQuestions, 2); // once per page
    }

    void addTakesANewNameOnlyAndRemoveTakesTheSelection()
    {
        PSheet sheet(&m_names, nullptr);
        QStringList chosen;
        // These flags start at the opposite of what is expected, so a walk that never ran cannot
        // pass.
        bool removeEnabledWhenEmpty = true;
        bool radiosEnabledWithOne = true;
        bool radiosEnabledWithTwo = false;
        RunWizard(sheet, WorkFile("add.cwt"), [&](PSheet& shown) {
            auto* list = child<QListWidget>(shown, "ppInputs", "chosenList");
            removeEnabledWhenEmpty = child<QPushButton>(shown, "ppInputs", "removeButton")->isEnabled();
            addVariable(shown, "ppInputs", QStringLiteral("roofTemp"));
            radiosEnabledWithOne = child<QRadioButton>(shown, "ppInputs", "modeRadio0")->isEnabled();
            addVariable(shown, "ppInputs", QStringLiteral("ROOFTEMP")); // the list holds it in other letters
            addVariable(shown, "ppInputs", QStringLiteral("   "));      // no name at all
            addVariable(shown, "ppInputs", QStringLiteral("AirTemp"));
            // Two names by now, roofTemp and AirTemp, since the respelled and the blank one were
            // refused.
            radiosEnabledWithTwo = child<QRadioButton>(shown, "ppInputs", "modeRadio0")->isEnabled();
            chooseController(shown, "ppInputs", kPropagation);
            selectAll(child<QListWidget>(shown, "ppInputs", "networkList"));
            click(shown, "ppInputs", "copyButton"); // AirTemp once
            // The copy added only LeafTemp to the two names there; taking it out again leaves
            // AirTemp and roofTemp, in sorted order.
            selectItems(list, {QStringLiteral("LeafTemp")});
            click(shown, "ppInputs", "removeButton");
            chosen = items(list);
        });
        QVERIFY(!removeEnabledWhenEmpty);
        QVERIFY(!radiosEnabledWithOne);
        QVERIFY(radiosEnabledWithTwo);
        QCOMPARE(chosen, (QStringList{QStringLiteral("AirTemp"), QStringLiteral("roofTemp")}));
    }

    void aBoundaryEditTakesNumbersOnly()
    {
        PSheet sheet(&m_names, nullptr);
        QString afterLetter, fromAfterClear, afterSign;
        // Starts at -1 because 0 is the value a cleared edit should store.
        int storedAfterClear = -1;
        RunWizard(sheet, WorkFile("boundary.cwt"), [&](PSheet& shown) {
            addVariable(shown, "ppInputs", QStringLiteral("AirTemp"));
            press(shown, "nextButton");
            addVariable(shown, "ppOutputs", QStringLiteral("Heater"));
            press(shown, "nextButton");
            auto* edit = child<QLineEdit>(shown, "ppSettings", "boundaryEdit1");
            edit->setText(QStringLiteral("12"));
            // setText writes past a line edit's validator, so the letter has to arrive as a key
            // press to be refused.
            QTest::keyClick(edit, Qt::Key_X);
            afterLetter = edit->text();
            // A lone minus is not a number yet, but it must stay or a negative boundary could not
            // be typed.
            edit->setText(QStringLiteral("-"));
            afterSign = edit->text();
            edit->clear();
            storedAfterClear = shown.Data().boundaries[0];
            fromAfterClear = child<QLabel>(shown, "ppSettings", "fromText2")->text();
        });
        QCOMPARE(afterLetter, QStringLiteral("12"));
        QCOMPARE(afterSign, QStringLiteral("-"));
        QCOMPARE(storedAfterClear, 0);
        // The next row's "from" goes blank with the edit, although the stored boundary is 0.
        QCOMPARE(fromAfterClear, QString());
    }

    void theRangeListsFollowTheChosenOutputs()
    {
        PSheet sheet(&m_names, nullptr);
        QStringList onAfter, offAfter;
        RunWizard(sheet, WorkFile("follow.cwt"), [&](PSheet& shown) {
            addVariable(shown, "ppInputs", QStringLiteral("AirTemp"));
            press(shown, "nextButton");
            chooseAllAndNext(shown, "ppOutputs", kPropagation);
            // Heater is put on the "on" side first, so its removal has to clear it from there and
            // not only from the "off" side.
            selectItems(child<QListWidget>(shown, "ppSettings", "turnOffList1"), {QStringLiteral("Heater")});
            click(shown, "ppSettings", "toOnButton1");
            press(shown, "backButton");
            selectItems(child<QListWidget>(shown, "ppOutputs", "chosenList"), {QStringLiteral("Heater")});
            click(shown, "ppOutputs", "removeButton");
            addVariable(shown, "ppOutputs", QStringLiteral("Vent"));
            press(shown, "nextButton");
            // Read after Next has brought the settings page back, with its lists matched to the
            // changed outputs.
            onAfter = items(child<QListWidget>(shown, "ppSettings", "turnOnList1"));
            offAfter = items(child<QListWidget>(shown, "ppSettings", "turnOffList1"));
        });
        QCOMPARE(onAfter, QStringList());
        QCOMPARE(offAfter, (QStringList{QStringLiteral("Fan1"), QStringLiteral("Vent")}));
        // Ranges count from 1. The loop covers all of them, also those the settings page does not
        // show, because the work file stores them too.
        for (int range = 1; range <= TemperatureTemplate::kRangeCount; ++range) {
            QCOMPARE(sheet.Data().TurnOn(range), QStringList());
            QCOMPARE(sheet.Data().TurnOff(range), (QStringList{QStringLiteral("Fan1"), QStringLiteral("Vent")}));
        }
        QCOMPARE(sheet.Data().outputVariables, (QStringList{QStringLiteral("Fan1"), QStringLiteral("Vent")}));
    }

    void theWorkFileDecidesWhatThePagesShow()
    {
        TemperatureTemplate stored;
        stored.moduleName = QStringLiteral("Stored name");
        stored.moduleNotes = QStringLiteral("Stored notes");
        stored.inputVariables = {QStringLiteral("T1"), QStringLiteral("T2")};
        // Shown by modeRadio2, which the walk below reads to see that the stored mode reached the
        // page.
        stored.temperatureMode = TemperatureTemplate::Minimum;
        const QString valid = WorkFile("valid.cwt");
        QVERIFY(vireloom::WorkFile::Save(valid, stored));
        const QString empty = WorkFile("empty.cwt");
        QFile(empty).open(QIODevice::WriteOnly);
        const QString damaged = WorkFile("damaged.cwt");
        QFile cut(damaged);
        QVERIFY(cut.open(QIODevice::WriteOnly));
        // The first 20 bytes still hold the stored name, so the case below expects that name
        // together with the bad-file box: what was read before the cut is kept.
        cut.write(WorkFileCodec::Encode(stored).left(20));
        cut.close();

        // One work file, the module name the sheet should end up with, and the boxes about the
        // file it should raise.
        struct Case {
            QString path;
            QString name;
            QStringList boxes;
        };
        const QString bad = QStringLiteral("Vireloom Code Wizard: Bad template work file.");
        const Case cases[] = {
            {valid, QStringLiteral("Stored name"), {}},
            {empty, QStringLiteral("Bench"), {}},
            {damaged, QStringLiteral("Stored name"), {bad}},
            {WorkFile("missing.cwt"), QStringLiteral("Bench"), {bad}},
        };
        for (const Case& file : cases) {
            // init runs once per test function and not once per round, so each file needs its own
            // clearing.
            MessageBox::clearShown();
            PSheet sheet(&m_names, nullptr);
            QString nameShown;
            bool minimumChecked = false;
            RunWizard(sheet, file.path, [&](PSheet& shown) {
                minimumChecked = child<QRadioButton>(shown, "ppInputs", "modeRadio2")->isChecked();
                shown.PressNext(); // left without its lists only when the file gave inputs
                // Without inputs from the file Next is refused, and the walk ends before a name
                // can be read from the last page.
                if (activePage(shown) == QStringLiteral("ppInputs"))
                    return;
                addVariable(shown, "ppOutputs", QStringLiteral("Heater"));
                press(shown, "nextButton");
                press(shown, "nextButton");
                nameShown = child<QLineEdit>(shown, "ppCodeGeneration", "moduleNameEdit")->text();
            });
            // The filter drops the "Data required" box that the refused Next adds for files
            // without inputs.
            QCOMPARE(boxTexts().filter(QStringLiteral("work file")), file.boxes);
            if (file.path == valid) {
                QCOMPARE(nameShown, file.name);
                QVERIFY(minimumChecked);
            } else {
                // These walks may stop on the first page, so the name is taken from the sheet's
                // data instead of the edit.
                QCOMPARE(sheet.Data().moduleName, file.name);
            }
        }
    }

    void aWorkFileThatCannotBeWrittenStillFinishes()
    {
        PSheet sheet(&m_names, nullptr);
        // The folder does not exist, so the file can be neither read at the start nor written at
        // Finish, which gives the two boxes in that order.
        const QString path = WorkFile("no-such-folder/module.cwt");
        const int result = RunWizard(sheet, path, [&](PSheet& shown) {
            addVariable(shown, "ppInputs", QStringLiteral("AirTemp"));
            press(shown, "nextButton");
            addVariable(shown, "ppOutputs", QStringLiteral("Heater"));
            press(shown, "nextButton");
            press(shown, "nextButton");
            press(shown, "finishButton");
        });
        // A failed save does not turn Finish into a cancel: the code and the variables stay in the
        // sheet's data.
        QCOMPARE(result, 1);
        QCOMPARE(boxTexts(), (QStringList{QStringLiteral("Vireloom Code Wizard: Bad template work file."),
                                          QStringLiteral("Vireloom Code Wizard: Cannot save the template work file.")}));
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(sheet.Data().code, QStringLiteral("// new code\r\n"));
        QCOMPARE(sheet.Data().inputVariables, QStringList{QStringLiteral("AirTemp")});
    }

    void withoutAMainWindowThePagesEndAsCancelled()
    {
        // Its window is null by default, unlike the shared fake's.
        FakeNames nobody;
        PSheet sheet(&nobody, nullptr);
        sheet.Data().TakeHostData({WorkFile("nobody.cwt"), QStringLiteral("Bench"), QStringLiteral("notes")});
        // No walk is armed, so Run must come back by itself; a sheet that opened here would wait
        // for an answer forever.
        QCOMPARE(sheet.Run(0), 0);
        QVERIFY(!sheet.isVisible());
        // Only the code, without a window, still works.
        QCOMPARE(sheet.Run(1), 1);
        QCOMPARE(sheet.Data().code, QStringLiteral("// new code\r\n"));
        // The cancelled run leaves the sheet with its pages in place.
        QCOMPARE(sheet.PageCount(), 4);
    }
};

// Creates the QApplication before the test object, whose QWidget member cannot be built without
// one.
QTEST_MAIN(TestTemplatePages)
#include "test_template_pages.moc"
