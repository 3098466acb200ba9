// The anchored layout: the anchor table, a real window growing, and the minimum size.
#include <QPushButton>
#include <QTest>

#include "widgets/dialoglayout.h"

using namespace vireloom;

// Qt Test calls the private slots as tests; a slot whose name ends in _data supplies the rows for
// the slot without that ending.
class TestDialogLayout : public QObject {
    Q_OBJECT
private slots:
    void anchorTable_data();
    void anchorTable();
    void windowGrowthMovesAndStretchesControls();
    void minimumSizeAndUnknownControls();
};

void TestDialogLayout::anchorTable_data()
{
    // Initial place (10, 20, 30x40); the current place differs so that "as it is" can be told apart.
    QTest::addColumn<int>("flags");
    QTest::addColumn<QRect>("expected");
    // These must match the 100 and 50 that anchorTable passes as the growth. Sizes and positions
    // that follow the window are computed from the initial place: 30 + 100 = 130, not 31 + 100.
    // Repeated resizing therefore does not add up.
    const int dw = 100;
    const int dh = 50;
    QTest::newRow("0: initial place") << 0 << QRect(10, 20, 30, 40);
    QTest::newRow("8: follows the right edge") << 8 << QRect(10 + dw, 20, 30, 40);
    QTest::newRow("2|8: stretches horizontally") << (2 | 8) << QRect(11, 20, 30 + dw, 40);
    QTest::newRow("2: left alone horizontally") << 2 << QRect(11, 20, 31, 40);
    QTest::newRow("4: follows the bottom edge") << 4 << QRect(10, 20 + dh, 30, 40);
    QTest::newRow("1|4: stretches vertically") << (1 | 4) << QRect(10, 22, 30, 40 + dh);
    QTest::newRow("1: left alone vertically") << 1 << QRect(10, 22, 30, 42);
    QTest::newRow("9: right edge, not moved vertically") << 9 << QRect(10 + dw, 22, 30, 42);
    QTest::newRow("12: bottom-right corner") << 12 << QRect(10 + dw, 20 + dh, 30, 40);
    QTest::newRow("14: bottom, stretched") << 14 << QRect(11, 20 + dh, 30 + dw, 40);
    QTest::newRow("15: stretched both ways") << 15 << QRect(11, 22, 30 + dw, 40 + dh);
    QTest::newRow("31: repaint flag changes nothing") << 31 << QRect(11, 22, 30 + dw, 40 + dh);
}

void TestDialogLayout::anchorTable()
{
    QFETCH(int, flags);
    QFETCH(QRect, expected);
    QCOMPARE(DialogLayout::AnchoredRect(QRect(10, 20, 30, 40), QRect(11, 22, 31, 42), flags, 100, 50), expected);
}

void TestDialogLayout::windowGrowthMovesAndStretchesControls()
{
    QWidget window;
    window.resize(300, 200);
    auto* list = new QWidget(&window);
    list->setGeometry(10, 10, 200, 150);
    auto* button = new QPushButton(QStringLiteral("Close"), &window);
    button->setGeometry(220, 10, 70, 25);
    DialogLayout layout;
    // The layout measures growth from the size and places it finds from here on, so the window and
    // both controls get their geometry first.
    QVERIFY(layout.Init(&window, true));
    QVERIFY(layout.AddControl(list, 15));
    QVERIFY(layout.AddControl(button, 9 | DialogLayout::Repaint));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    window.resize(420, 260);
    // The window grew by 120 and 60. The check retries because the resize may be handled only
    // later, in the event loop.
    QTRY_COMPARE(list->size(), QSize(200 + 120, 150 + 60));
    QCOMPARE(list->pos(), QPoint(10, 10));
    QCOMPARE(button->geometry(), QRect(220 + 120, 10, 70, 25));
}

void TestDialogLayout::minimumSizeAndUnknownControls()
{
    QWidget window;
    window.resize(300, 200);
    QWidget stranger;
    DialogLayout layout;
    QVERIFY(!layout.Init(nullptr, true));
    // Without a successful Init no control is accepted; after it, a widget that is not inside the
    // window is still refused.
    QVERIFY(!layout.AddControl(&stranger, 15));
    QVERIFY(layout.Init(&window, true));
    QVERIFY(!layout.AddControl(&stranger, 15));
    QVERIFY(!layout.AddControl(nullptr, 15));
    // A smaller size is raised to 300x200, the size the window had at Init.
    window.resize(100, 50);
    QCOMPARE(window.size(), QSize(300, 200));

    // A control that went away is skipped.
    auto* gone = new QWidget(&window);
    QVERIFY(layout.AddControl(gone, 15));
    delete gone;
    QVERIFY(layout.OnSize(QSize(400, 300)));
}

QTEST_MAIN(TestDialogLayout)
#include "test_dialoglayout.moc"
