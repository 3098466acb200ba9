// The Remote I/O list: its columns, and a right click reported without touching the selection.
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include "widgets/clistctrlremoteio.h"

using namespace vireloom;

// Checks the list as it stands after construction and then with real mouse events. The click test
// adds rows, shows the list, waits for its window and only then works out where to click, because
// item positions depend on the layout. A right click must give one signal and no selection; a left
// click on the same point must do the opposite.
class TestRemoteIoList : public QObject {
    Q_OBJECT
private slots:
    void hasTheFiveColumns();
    void rightClickIsReportedWithScreenPositionAndSelectsNothing();
};

void TestRemoteIoList::hasTheFiveColumns()
{
    CListCtrlRemoteIO list;
    const QStringList expected = {QStringLiteral("Module"), QStringLiteral("I/O"), QStringLiteral("Variable"),
                                  QStringLiteral("Data"), QStringLiteral("Remarks")};
    // Widths run in the same order as the headings above and are read before the list is shown, so
    // they must come from the constructor.
    const int widths[] = {80, 120, 60, 60, 180};
    QCOMPARE(list.columnCount(), 5);
    for (int column = 0; column < 5; ++column) {
        QCOMPARE(list.headerItem()->text(column), expected.at(column));
        QCOMPARE(list.columnWidth(column), widths[column]);
    }
}

void TestRemoteIoList::rightClickIsReportedWithScreenPositionAndSelectsNothing()
{
    CListCtrlRemoteIO list;
    // The plug-ins fill the list through the plain tree-widget interface.
    QTreeWidget* asPlugInSeesIt = &list;
    // Giving the list as parent appends each item and hands it to the list, which deletes it. Row
    // 1 reads "m1" and "in", with its other columns empty.
    for (int row = 0; row < 3; ++row)
        new QTreeWidgetItem(asPlugInSeesIt, {QStringLiteral("m%1").arg(row), QStringLiteral("in")});
    list.resize(600, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QSignalSpy menu(&list, &CListCtrlRemoteIO::listContextMenu);

    const QPoint onRow1 = list.visualItemRect(list.topLevelItem(1)).center();
    QTest::mouseClick(list.viewport(), Qt::RightButton, {}, onRow1);

    QCOMPARE(menu.count(), 1);
    // The click point is in viewport coordinates, while the signal must carry the same point in
    // screen coordinates.
    QCOMPARE(menu.at(0).at(0).toPoint(), list.viewport()->mapToGlobal(onRow1));
    QVERIFY(list.selectedItems().isEmpty());

    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, onRow1);
    // The left click proves that the point does hit a selectable row, so the empty selection above
    // is not just a missed click.
    QCOMPARE(list.selectedItems().size(), 1);
    QCOMPARE(menu.count(), 1);
}

QTEST_MAIN(TestRemoteIoList)
#include "test_remoteiolist.moc"
