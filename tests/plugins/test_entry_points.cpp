// The row and change-outputs entry points of the built plug-ins, over records that a poll of the
// simulator has filled: the rows of every type, the checked indexes, and the change-outputs run.
#include "core/records/moorwarden.h"
#include "core/records/refreshflags.h"
#include "modaldialogs.h"
#include "simulatedbench.h"
#include "vireloomplugin.h"

#include <QApplication>
#include <QDialog>
#include <QLibrary>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace vireloom {
namespace {

using Texts = std::vector<std::string>;

// Calls the exported functions of the built plug-in libraries the way a host would, with a
// controller index, a module index, a widget and the manager. entryPoint() loads the library of a
// type and looks up a name; two small wrappers cast the result to its function type. Before each
// test a manager polls the simulated bench, and the log is then emptied, so a test can tell
// drawing from stored records apart from traffic with the controller.
QFunctionPointer entryPoint(int typeNumber, const char* name)
{
    QLibrary library(QString::fromLocal8Bit(qgetenv("VIRELOOM_PLUGIN_DIR")) +
                     QStringLiteral("/Vireloom_%1.so").arg(typeNumber));
    library.setLoadHints(QLibrary::PreventUnloadHint);
    if (!library.load())
        qFatal("%s", qPrintable(library.errorString()));
    return library.resolve(name);
}

// Nothing checks this cast against the library, so VireloomUpdateListFn has to match the exported
// function's real signature.
VireloomUpdateListFn updateList(int typeNumber)
{
    return reinterpret_cast<VireloomUpdateListFn>(entryPoint(typeNumber, "VireloomDLL_UpdateList"));
}

VireloomChangeOutputFn changeOutput(int typeNumber)
{
    return reinterpret_cast<VireloomChangeOutputFn>(entryPoint(typeNumber, "VireloomDLL_ChangeOutput"));
}

}  // namespace

class TestEntryPoints : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rowsOfEveryTypeFromThePolledRecords();
    void rowsRefuseNullsAndIndexesOutsideTheRecords();
    void changeOutputReadsThenRunsTheDialog();
    void changeOutputRefusesNullsAndIndexesOutsideTheRecords();

private:
    std::unique_ptr<SimulatedBench> m_bench;
    std::unique_ptr<Moorwarden> m_manager;
};

// The bench becomes controller 0, and its seven modules take indexes 0 to 6 in type order. The
// poll must come first, because the entry points work on the records it fills.
void TestEntryPoints::init()
{
    m_bench = std::make_unique<SimulatedBench>();
    m_manager = std::make_unique<Moorwarden>();
    QCOMPARE(m_manager->AddController("Bench (" + m_bench->address() + ")"), 1);
    QVERIFY(m_manager->Poll(RefreshPoll) > 0);
    m_bench->takeRequests();
}

// The manager goes first, while the controller it was polling still exists.
void TestEntryPoints::cleanup()
{
    m_manager.reset();
    m_bench.reset();
}

void TestEntryPoints::rowsOfEveryTypeFromThePolledRecords()
{
    QTreeWidget list;
    list.setColumnCount(5);
    int expectedEnd = 0;
    for (int typeNumber = 1; typeNumber <= 7; ++typeNumber) {
        const int moduleIndex = typeNumber - 1;
        // Blocks are separated by one row, so the next block starts at the row count plus one
        // unless the list is empty.
        const int first = list.topLevelItemCount() == 0 ? 0 : list.topLevelItemCount() + 1;
        const int end = updateList(typeNumber)(0, moduleIndex, &list, m_manager.get());
        QVERIFY(end > first);
        // The returned end must equal the row count, which proves that the block was appended last
        // and nothing was added after it.
        QCOMPARE(end, list.topLevelItemCount());
        QCOMPARE(list.topLevelItem(first)->text(0), QStringLiteral("Unit%1").arg(typeNumber));
        QCOMPARE(list.topLevelItem(first)->text(1), QStringLiteral("Beeper"));
        QCOMPARE(list.topLevelItem(first)->text(4), QStringLiteral("node %1 (connection = 100%)").arg(typeNumber));
        expectedEnd = end;
    }
    // A second drawing finds every block again and adds no row.
    for (int typeNumber = 1; typeNumber <= 7; ++typeNumber)
        updateList(typeNumber)(0, typeNumber - 1, &list, m_manager.get());
    QCOMPARE(list.topLevelItemCount(), expectedEnd);
    // Rows come from the polled records alone; drawing must not cause traffic.
    QVERIFY(m_bench->takeRequests().empty());
}

// Type 2 sits at module index 1, so the first two calls are valid apart from their null pointer.
// Index 7 is the first one past the seven modules and 40 lies far beyond. Each call returns 0 and
// leaves the list empty.
void TestEntryPoints::rowsRefuseNullsAndIndexesOutsideTheRecords()
{
    QTreeWidget list;
    list.setColumnCount(5);
    const VireloomUpdateListFn update = updateList(2);
    QCOMPARE(update(0, 1, nullptr, m_manager.get()), 0);
    QCOMPARE(update(0, 1, &list, nullptr), 0);
    QCOMPARE(update(1, 0, &list, m_manager.get()), 0);
    QCOMPARE(update(-1, 0, &list, m_manager.get()), 0);
    QCOMPARE(update(0, 7, &list, m_manager.get()), 0);
    QCOMPARE(update(0, 40, &list, m_manager.get()), 0);
    QCOMPARE(list.topLevelItemCount(), 0);
}

void TestEntryPoints::changeOutputReadsThenRunsTheDialog()
{
    QWidget parent;
    QString title;
    // Has to be arranged before the call below, which does not return until its modal dialog is
    // closed.
    whenModalDialogShows(&parent, [&title](QDialog* dialog) {
        title = dialog->windowTitle();
        dialog->reject();
    });
    // The result is 1 although the dialog was rejected: it reports that the dialog ran, not how it
    // was left.
    QCOMPARE(changeOutput(4)(0, 3, &parent, m_manager.get()), 1);
    QCOMPARE(title, QStringLiteral("Vireloom Change outputs (Unit4)"));
    // Configuration (72) and values (83) are read once each, and closing the dialog writes
    // nothing.
    QCOMPARE(m_bench->takeRequests(), (Texts{"<72 4>", "<83 4>"}));
}

// Every refusal must come before any dialog opens, as nothing here would close one, and before any
// request is sent.
void TestEntryPoints::changeOutputRefusesNullsAndIndexesOutsideTheRecords()
{
    QWidget parent;
    const VireloomChangeOutputFn change = changeOutput(1);
    QCOMPARE(change(0, 0, nullptr, m_manager.get()), 0);
    QCOMPARE(change(0, 0, &parent, nullptr), 0);
    QCOMPARE(change(3, 0, &parent, m_manager.get()), 0);
    QCOMPARE(change(0, 32, &parent, m_manager.get()), 0);
    QCOMPARE(change(0, -1, &parent, m_manager.get()), 0);
    QVERIFY(m_bench->takeRequests().empty());
}

}  // namespace vireloom

QTEST_MAIN(vireloom::TestEntryPoints)
#include "test_entry_points.moc"
