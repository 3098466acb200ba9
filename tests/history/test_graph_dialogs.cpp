// The new-graph dialog and the Y-axis format dialog, driven as a user would, without a network:
// the controllers' names and record counts are set in the records, the history window is a stand-in.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

#include <memory>

#include "core/panel/nameservice.h"
#include "core/reads/recordreads.h"
#include "core/records/moorwarden.h"
#include "fakehistorywindow.h"
#include "history/dlgformaty.h"
#include "history/dlgselectgraphvars.h"
#include "widgets/messagebox.h"
#include "widgets/movelistboxselection.h"

using namespace vireloom;
using vireloom::test::FakeHistoryWindow;

namespace {

// The main window's answers, from tables per controller entry.
class FakeNames : public NameService {
public:
    void OnGetControllerNames(QStringList& names) override { names = controllers; }
    // QMap::value returns an empty list for an entry without a table, so a test sets up only the
    // names it needs.
    void OnGetInputNames(const QString& entry, QStringList& names) override { names = inputs.value(entry); }
    void OnGetOutputNames(const QString& entry, QStringList& names) override { names = outputs.value(entry); }
    void OnGetLoggedNames(const QString& entry, QStringList& names) override { names = logged.value(entry); }

    QStringList controllers;
    QMap<QString, QStringList> inputs;
    QMap<QString, QStringList> outputs;
    QMap<QString, QStringList> logged;
};

// Texts are taken in row order, so comparing them checks sorting and duplicates as well as
// content.
QStringList Items(const QListWidget* list)
{
    QStringList items;
    for (int row = 0; row < list->count(); ++row)
        items.append(list->item(row)->text());
    return items;
}

// Replaces the selection with the rows whose text matches exactly, letter case included; a text
// that is not in the list is ignored.
void Select(QListWidget* list, const QStringList& texts)
{
    list->clearSelection();
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setSelected(texts.contains(list->item(row)->text()));
}

} // namespace

// The manager and the name tables are rebuilt before each test function. The history window lives
// through the whole run, so init() has to clear what an earlier test left in it.
class TestGraphDialogs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void listsTheLoggedVariablesSortedWithTheirKind();
    void movesEachVariableOnce();
    void okRules_data();
    void okRules();
    void changingTheControllerKeepsTheGraphedVariables();
    void noControllersEndsTheDialog();
    void tooFewRecordsAsksTheHistoryWindow();
    void aSingleControllerWithTooFewRecordsEndsTheDialog();
    void formatDialogEnablingAndItsRangeCheck();

private:
    void AddController(const char* name, int records);
    void SetRecords(int index, int records);
    QString EntryOf(int index) const;

    // Declared before m_manager, which is given its address, so that it is destroyed after the
    // manager.
    RecordReads m_reads;
    std::unique_ptr<Moorwarden> m_manager;
    FakeNames m_names;
    FakeHistoryWindow m_history;
};

void TestGraphDialogs::initTestCase()
{
    // The tests read messages back through MessageBox::shown(); nobody is there to answer a box.
    MessageBox::setTestMode(true);
}

void TestGraphDialogs::init()
{
    // A new manager starts without controllers, which makes North index 0 and South index 1 in
    // each test.
    m_manager = std::make_unique<Moorwarden>();
    m_manager->SetReads(&m_reads);
    m_names = FakeNames{};
    m_history.changedControllers.clear();
    m_history.onControllerChanged = nullptr;
    AddController("North", 100);
    AddController("South", 50);
    // The tables are keyed by display name, so the controllers have to be added before their
    // entries can be asked for.
    const QString north = EntryOf(0);
    // "Both" is an output and an input, while "Orphan" and "zone" are neither, to show which kind
    // the dialog gives them. The lower-case "airTemp" and "zone" tell a sort that ignores case
    // from one by character code, which would put "Both" first.
    m_names.outputs[north] = {QStringLiteral("Fan1"), QStringLiteral("Both")};
    m_names.inputs[north] = {QStringLiteral("airTemp"), QStringLiteral("Both")};
    m_names.logged[north] = {QStringLiteral("airTemp"), QStringLiteral("Fan1"), QStringLiteral("Both"),
                             QStringLiteral("Orphan"), QStringLiteral("zone")};
    m_names.logged[EntryOf(1)] = {QStringLiteral("Soil")};
    MessageBox::clearShown();
}

// Adds the controller to the manager and to the name service's list, keeping both in the same
// order. A failed QCOMPARE leaves only this helper, so the record count and the name are then not
// set.
void TestGraphDialogs::AddController(const char* name, int records)
{
    const int index = m_manager->Count();
    QCOMPARE(m_manager->AddController(std::string(name) + " (127.0.0." + std::to_string(index + 2) + ")"), 1);
    SetRecords(index, records);
    m_names.controllers.append(EntryOf(index));
}

// Replaces the whole geometry; everything but the record count goes back to its default.
void TestGraphDialogs::SetRecords(int index, int records)
{
    LogGeometry geometry;
    geometry.recordCount = records;
    m_manager->GetController(index).SetLogGeometry(geometry);
}

// The text serves both as the dialog's controller entry and as the key of the name tables, so
// tests take it from here and do not spell it out.
QString TestGraphDialogs::EntryOf(int index) const
{
    return QString::fromStdString(m_manager->GetController(index).DisplayName());
}

void TestGraphDialogs::listsTheLoggedVariablesSortedWithTheirKind()
{
    DlgSelectGraphVars dialog(m_names, *m_manager, m_history);
    dialog.SetGraphName(QStringLiteral("graph 1"));
    // Called directly, this fills the dialog without showing it or running an event loop.
    QVERIFY(dialog.OnInitDialog());
    QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("graphName"))->text(), QStringLiteral("graph 1"));
    // A name counts as an output when the outputs list it, even if the inputs do too, as with
    // "Both". Names in neither table, "Orphan" and "zone", are shown as inputs.
    QCOMPARE(Items(dialog.findChild<QListWidget*>(QStringLiteral("loggedVariables"))),
             (QStringList{QStringLiteral("airTemp  (input)"), QStringLiteral("Both  (output)"),
                          QStringLiteral("Fan1  (output)"), QStringLiteral("Orphan  (input)"),
                          QStringLiteral("zone  (input)")}));
    QCOMPARE(dialog.findChild<QComboBox*>(QStringLiteral("controller"))->currentIndex(), 0);
    QVERIFY(m_history.changedControllers.empty()); // enough records: no need to read them again
}

void TestGraphDialogs::movesEachVariableOnce()
{
    DlgSelectGraphVars dialog(m_names, *m_manager, m_history);
    QVERIFY(dialog.OnInitDialog());
    auto* logged = dialog.findChild<QListWidget*>(QStringLiteral("loggedVariables"));
    auto* graphed = dialog.findChild<QListWidget*>(QStringLiteral("graphedVariables"));
    auto* add = dialog.findChild<QPushButton*>(QStringLiteral("addVariables"));
    auto* back = dialog.findChild<QPushButton*>(QStringLiteral("removeVariables"));

    // "zone" is named first here but arrives second, after "Fan1".
    Select(logged, {QStringLiteral("zone  (input)"), QStringLiteral("Fan1  (output)")});
    add->click();
    QCOMPARE(Items(graphed), (QStringList{QStringLiteral("Fan1  (output)"), QStringLiteral("zone  (input)")}));
    QCOMPARE(logged->count(), 5);
    QVERIFY(logged->selectedItems().isEmpty()); // kept and deselected
    // "Fan1" is already graphed, so adding it again must leave the count at two.
    Select(logged, {QStringLiteral("Fan1  (output)")});
    add->click();
    QCOMPARE(graphed->count(), 2);

    // A graphed item that differs in letter case only is the same item.
    graphed->addItem(QStringLiteral("ZONE  (input)"));
    // Select() heeds letter case, so the "zone" row stays unselected and is the one left. The two
    // selected rows leave the graphed list, but the logged list already has a match for each and
    // stays at five.
    Select(graphed, {QStringLiteral("ZONE  (input)"), QStringLiteral("Fan1  (output)")});
    back->click();
    QCOMPARE(Items(graphed), (QStringList{QStringLiteral("zone  (input)")}));
    QCOMPARE(logged->count(), 5);

    // A list without multiple selection moves nothing.
    QListWidget single;
    single.addItem(QStringLiteral("x"));
    // The item is selected, so the result of 0 below comes from the list's selection mode and not
    // from an empty selection.
    single.item(0)->setSelected(true);
    QCOMPARE(MoveListBoxSelection(graphed, &single, false), 0);
    QCOMPARE(graphed->count(), 1);
}

// Each row breaks at most one rule, and an empty message means that the dialog accepts. Sixteen
// and seventeen variables stand on either side of the upper limit.
void TestGraphDialogs::okRules_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("graphed");
    QTest::addColumn<QString>("message");
    QTest::newRow("no name") << QString() << 3 << QStringLiteral("Please enter a name for the new graph");
    QTest::newRow("nothing graphed") << QStringLiteral("g") << 0
                                     << QStringLiteral("Please select at least one variable for the new graph");
    QTest::newRow("sixteen") << QStringLiteral("g") << 16 << QString();
    QTest::newRow("seventeen") << QStringLiteral("g") << 17
                               << QStringLiteral("Please select at most 16 variables for the new graph");
}

void TestGraphDialogs::okRules()
{
    QFETCH(QString, name);
    QFETCH(int, graphed);
    QFETCH(QString, message);
    QStringList names;
    // Padding to two digits makes the text order the numeric one: v00, v01 up to v16. Unpadded,
    // v10 would sort before v2.
    for (int i = 0; i < graphed; ++i)
        names.append(QStringLiteral("v%1").arg(i, 2, 10, QLatin1Char('0')));
    // Must come before OnInitDialog(), which reads the logged names. The new names are in neither
    // the input nor the output table, hence the "(input)" expected below.
    m_names.logged[EntryOf(0)] = names;
    DlgSelectGraphVars dialog(m_names, *m_manager, m_history);
    QVERIFY(dialog.OnInitDialog());
    // Shown so that isVisible() can later tell a refused accept() from one that closed the dialog.
    dialog.show();
    dialog.findChild<QLineEdit*>(QStringLiteral("graphName"))->setText(name);
    auto* logged = dialog.findChild<QListWidget*>(QStringLiteral("loggedVariables"));
    // With no names this selects nothing, so the add click leaves the graphed list empty, as the
    // "nothing graphed" row needs.
    logged->selectAll();
    dialog.findChild<QPushButton*>(QStringLiteral("addVariables"))->click();
    dialog.accept();
    if (message.isEmpty()) {
        QCOMPARE(dialog.result(), int{QDialog::Accepted});
        QStringList variables;
        QCOMPARE(dialog.GetGraphedVariables(variables), graphed);
        // The returned variables keep the kind suffix of the list's text; they are not bare names.
        QCOMPARE(variables.front(), QStringLiteral("v00  (input)"));
        QCOMPARE(dialog.GraphName(), name);
        QCOMPARE(dialog.ControllerEntry(), EntryOf(0));
    } else {
        QVERIFY(dialog.isVisible()); // stays open
        QCOMPARE(MessageBox::shown().back().text, message);
        QCOMPARE(MessageBox::shown().back().caption, QStringLiteral("Vireloom -- New Graph"));
    }
}

void TestGraphDialogs::changingTheControllerKeepsTheGraphedVariables()
{
    DlgSelectGraphVars dialog(m_names, *m_manager, m_history);
    QVERIFY(dialog.OnInitDialog());
    auto* logged = dialog.findChild<QListWidget*>(QStringLiteral("loggedVariables"));
    auto* graphed = dialog.findChild<QListWidget*>(QStringLiteral("graphedVariables"));
    Select(logged, {QStringLiteral("Fan1  (output)")});
    dialog.findChild<QPushButton*>(QStringLiteral("addVariables"))->click();
    auto* controllers = dialog.findChild<QComboBox*>(QStringLiteral("controller"));
    controllers->setCurrentIndex(1);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the test emits it itself.
    emit controllers->activated(1);
    // The logged list now shows South's only name, while the graphed list still holds a variable
    // chosen from North.
    QCOMPARE(Items(logged), (QStringList{QStringLiteral("Soil  (input)")}));
    QCOMPARE(Items(graphed), (QStringList{QStringLiteral("Fan1  (output)")}));
}

void TestGraphDialogs::noControllersEndsTheDialog()
{
    // Only the name service's list is emptied. The manager still has both controllers, so the
    // dialog is seen to go by the names.
    m_names.controllers.clear();
    DlgSelectGraphVars dialog(m_names, *m_manager, m_history);
    // Nothing here closes the dialog, so exec() returns only because the dialog ends itself.
    QCOMPARE(dialog.exec(), int{QDialog::Rejected});
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().front().text,
             QStringLiteral("No controllers are found.\r\nUse the \"Setup Network\" dialog to define the controllers."));
    QCOMPARE(MessageBox::shown().front().caption, QStringLiteral("Vireloom"));
}

void TestGraphDialogs::tooFewRecordsAsksTheHistoryWindow()
{
    // Three records are one short of enough; the last case below shows that four will do.
    SetRecords(0, 3);
    // The log information cannot be read: the lists stay as they are.
    m_history.onControllerChanged = [](int) { return 0; };
    DlgSelectGraphVars unread(m_names, *m_manager, m_history);
    QVERIFY(unread.OnInitDialog());
    // The window was asked once, for the controller at index 0, which the dialog selects at the
    // start.
    QCOMPARE(m_history.changedControllers, (std::vector<int>{0}));
    QCOMPARE(MessageBox::shown().back().text, QStringLiteral("Cannot read log information.\r\n\r\nThe controller may be busy."));
    QCOMPARE(MessageBox::shown().back().caption, QStringLiteral("Vireloom -- Error"));
    QCOMPARE(unread.findChild<QListWidget*>(QStringLiteral("loggedVariables"))->count(), 0);

    // Read again, still three records: with two controllers the dialog stays open.
    m_history.onControllerChanged = [](int) { return 1; };
    DlgSelectGraphVars few(m_names, *m_manager, m_history);
    QVERIFY(few.OnInitDialog());
    // An answer of 1 means the read succeeded, so the message is about the count, which is still
    // three, and not about the reading.
    QCOMPARE(MessageBox::shown().back().text, QStringLiteral("The controller does not have enough records to graph."));

    // Read again and grown to four: the variables are listed.
    m_history.onControllerChanged = [this](int index) {
        // The count grows during the call, so the variables are listed only if the dialog looks at
        // it again after the answer.
        SetRecords(index, 4);
        return 1;
    };
    DlgSelectGraphVars grown(m_names, *m_manager, m_history);
    QVERIFY(grown.OnInitDialog());
    QCOMPARE(grown.findChild<QListWidget*>(QStringLiteral("loggedVariables"))->count(), 5);
}

void TestGraphDialogs::aSingleControllerWithTooFewRecordsEndsTheDialog()
{
    // The manager still holds two controllers; the single entry in the name list is what makes the
    // dialog end here, where with two it stayed open.
    m_names.controllers = {EntryOf(0)};
    SetRecords(0, 2);
    DlgSelectGraphVars dialog(m_names, *m_manager, m_history);
    QCOMPARE(dialog.exec(), int{QDialog::Rejected});
    QCOMPARE(MessageBox::shown().back().text, QStringLiteral("The controller does not have enough records to graph."));
}

// The steps build on each other: each click changes what the next one finds enabled, and the
// values set on the way are checked in Format() at the end.
void TestGraphDialogs::formatDialogEnablingAndItsRangeCheck()
{
    YAxisFormat format;
    format.minimum = -15;
    format.maximum = 115;
    DlgFormatY dialog(format, &m_history);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Vireloom -- Format Y axis"));
    QCOMPARE(dialog.windowModality(), Qt::WindowModal);
    auto* minimum = dialog.findChild<QSpinBox*>(QStringLiteral("minimum"));
    auto* factor = dialog.findChild<QSpinBox*>(QStringLiteral("factor"));
    // The spin box's own text field, fetched because making it read-only stops typing while
    // stepping still works.
    auto* typing = factor->findChild<QLineEdit*>();
    QCOMPARE(minimum->value(), -15);
    // Automatic scaling is on at the start, so the limits are displayed but cannot be changed.
    QVERIFY(!minimum->isEnabled());
    QVERIFY(dialog.findChild<QCheckBox*>(QStringLiteral("ignoreOutliers"))->isEnabled());
    QVERIFY(dialog.findChild<QRadioButton*>(QStringLiteral("filterSpikes"))->isChecked());
    QVERIFY(typing->isReadOnly()); // spikes: the factor is stepped, not typed
    factor->stepUp();
    QCOMPARE(factor->value(), 1);

    // Has to come before the filter is switched off: click() does nothing on a disabled button.
    dialog.findChild<QRadioButton*>(QStringLiteral("smooth"))->click();
    QVERIFY(!typing->isReadOnly());
    dialog.findChild<QCheckBox*>(QStringLiteral("filter"))->click();
    QVERIFY(!dialog.findChild<QRadioButton*>(QStringLiteral("smooth"))->isEnabled());
    // With the filter off the factor cannot be typed, although smoothing is still the chosen kind.
    QVERIFY(typing->isReadOnly());

    // This click turns automatic scaling off, which swaps the two: the limits open up and ignoring
    // outliers is no longer offered.
    dialog.findChild<QCheckBox*>(QStringLiteral("autoScale"))->click();
    QVERIFY(minimum->isEnabled());
    QVERIFY(!dialog.findChild<QCheckBox*>(QStringLiteral("ignoreOutliers"))->isEnabled());
    dialog.show();
    // Equal limits are the edge of the rule: 50 to 50 is refused, 50 to 60 accepted.
    minimum->setValue(50);
    dialog.findChild<QSpinBox*>(QStringLiteral("maximum"))->setValue(50);
    dialog.accept();
    QVERIFY(dialog.isVisible()); // a range of no width is refused
    QCOMPARE(MessageBox::shown().back().text, QStringLiteral("The maximum must be greater than the minimum."));
    // The refused dialog is used again, so correcting one value is enough to close it.
    dialog.findChild<QSpinBox*>(QStringLiteral("maximum"))->setValue(60);
    dialog.accept();
    QCOMPARE(dialog.result(), int{QDialog::Accepted});
    QCOMPARE(dialog.Format().options.autoScale, false);
    QCOMPARE(dialog.Format().options.filter, false);
    // The chosen kind and the factor of 1 are returned even though the filter itself is off.
    QCOMPARE(dialog.Format().options.filterKind, int{GraphOptions::FilterSmooth});
    QCOMPARE(dialog.Format().options.factor, 1);
    QCOMPARE(dialog.Format().maximum, 60);
}

// Supplies main() with a QApplication, which the widgets need before they can be created.
QTEST_MAIN(TestGraphDialogs)
#include "test_graph_dialogs.moc"
