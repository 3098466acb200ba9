// The Remote I/O rows of the demo greenhouse: every controller polled from the simulator, every
// module drawn by the plug-in of its type into the Remote I/O list, one screenshot per controller.
#include "core/records/moorwarden.h"
#include "core/records/refreshflags.h"
#include "vireloomplugin.h"
#include "widgets/clistctrlremoteio.h"

#include "network.h"

#include <QDir>
#include <QLibrary>
#include <QTest>

namespace vireloom {
namespace {

// Polls the simulated demo network through a Moorwarden and lets the plug-in library of each
// module's type draw its rows. updateList() loads that library from the directory in
// VIRELOOM_PLUGIN_DIR and returns its drawing function; the library is kept loaded so the pointer
// stays usable. For each controller, the test takes a snapshot, draws the modules in order into
// one list and compares the first row of every block with the record. A missing library ends the
// run.
VireloomUpdateListFn updateList(int typeNumber)
{
    QLibrary library(QString::fromLocal8Bit(qgetenv("VIRELOOM_PLUGIN_DIR")) +
                     QStringLiteral("/Vireloom_%1.so").arg(typeNumber));
    library.setLoadHints(QLibrary::PreventUnloadHint);
    if (!library.load())
        qFatal("%s", qPrintable(library.errorString()));
    return reinterpret_cast<VireloomUpdateListFn>(library.resolve("VireloomDLL_UpdateList"));
}

}  // namespace

class TestDemoRows : public QObject {
    Q_OBJECT

private slots:
    void everyModuleOfTheDemoHasItsRows();
};

// The network must be started first, as its controller addresses go into the text given to the
// manager, and Poll() must run before the snapshots are read.
void TestDemoRows::everyModuleOfTheDemoHasItsRows()
{
    sim::Network network(sim::NetworkDescription::demo());
    std::string error;
    QVERIFY2(network.start(error), error.c_str());
    Moorwarden manager;
    for (int controller = 0; controller < network.controllerCount(); ++controller) {
        const std::string name = network.withController(controller, [](sim::ControllerState& state) { return state.name; });
        QCOMPARE(manager.AddController(name + " (" + network.controllerAddress(controller) + ")"), 1);
    }
    QVERIFY(manager.Poll(RefreshPoll) > 0);

    QSet<int> typesDrawn;
    for (int controller = 0; controller < network.controllerCount(); ++controller) {
        const std::optional<ControllerSnapshot> snapshot = manager.Snapshot(controller);
        QVERIFY(snapshot.has_value());
        CListCtrlRemoteIO list;
        list.resize(560, 420);
        for (int module = 0; module < static_cast<int>(snapshot->modules.size()); ++module) {
            const IoModule& record = snapshot->modules[static_cast<std::size_t>(module)];
            // A block after the first starts one row further on, leaving a row between blocks:
            // with rows 0 to 3 present, the next block begins at row 5.
            const int first = list.topLevelItemCount() == 0 ? 0 : list.topLevelItemCount() + 1;
            // The drawing function returns the end of its block, so a result above first means at
            // least one row was drawn.
            QVERIFY(updateList(record.TypeNumber())(controller, module, &list, &manager) > first);
            QTreeWidgetItem* beeper = list.topLevelItem(first);
            QCOMPARE(beeper->text(CListCtrlRemoteIO::ColumnModule), QString::fromStdString(record.Name()));
            QCOMPARE(beeper->text(CListCtrlRemoteIO::ColumnVariable),
                     QString::fromStdString(record.VariableNames()[0]));
            // Node numbers shown to the user start at 1, module indexes at 0.
            QCOMPARE(beeper->text(CListCtrlRemoteIO::ColumnRemarks),
                     QStringLiteral("node %1 (connection = 100%)").arg(module + 1));
            typesDrawn.insert(record.TypeNumber());
        }
        // Screenshots are optional: with the variable unset or empty, the rows are checked without
        // saving a picture.
        const QByteArray dir = qgetenv("VIRELOOM_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            list.grab().save(QDir(QString::fromLocal8Bit(dir))
                                 .filePath(QStringLiteral("remote-io-rows-%1.png").arg(QString::fromStdString(snapshot->name))));
    }
    // Fails if the demo loses its last module of some type, since that plug-in would then go
    // undrawn.
    QCOMPARE(typesDrawn, (QSet<int>{1, 2, 3, 4, 5, 6, 7}));
}

}  // namespace vireloom

QTEST_MAIN(vireloom::TestDemoRows)
#include "test_demo_rows.moc"
