// The push button with its key states, the text list helpers and the link text.
#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <QUrl>

#include "widgets/cstaticlink.h"
#include "widgets/rbutton.h"
#include "widgets/stringlist.h"
#include "widgets/urlopener.h"

using namespace vireloom;

// Tests small widgets one at a time, sending mouse clicks straight to widgets that are never
// shown. The link tests replace the process-wide URL opener with a lambda, which records the
// address or refuses it, so that no browser starts. A click on a link thus runs from the widget to
// the opener, and the opener's answer decides the link's colour.
class TestSmallWidgets : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void buttonRemembersKeysOfLastLeftPress_data();
    void buttonRemembersKeysOfLastLeftPress();
    void stringListHelpers();
    void linkOpensItsAddressAndTurnsVisited();
    void linkWithoutAddressOpensItsTextOrNothing();
    void linkThatCannotOpenStaysUnvisited();
};

void TestSmallWidgets::cleanup()
{
    // Two of the lambdas hold references to a list local to their test, so an opener left in place
    // would write to a dead list when a later test clicks a link.
    UrlOpener::setOpener({});
}

void TestSmallWidgets::buttonRemembersKeysOfLastLeftPress_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("ctrl");
    // The button reports 4 or 0 for Shift and 8 or 0 for Ctrl, not Qt's own modifier values; the
    // last row shows that the two are kept apart.
    QTest::newRow("none") << 0 << 0 << 0;
    QTest::newRow("shift") << int(Qt::ShiftModifier) << 4 << 0;
    QTest::newRow("ctrl") << int(Qt::ControlModifier) << 0 << 8;
    QTest::newRow("both") << int(Qt::ShiftModifier | Qt::ControlModifier) << 4 << 8;
}

void TestSmallWidgets::buttonRemembersKeysOfLastLeftPress()
{
    QFETCH(int, modifiers);
    QFETCH(int, shift);
    QFETCH(int, ctrl);
    RButton button(QStringLiteral(">>"));
    button.resize(60, 25);
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, &button, [&] { ++clicks; });
    // mouseClick() sends both press and release, so the states read below must outlast the click.
    QTest::mouseClick(&button, Qt::LeftButton, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(clicks, 1);
    QCOMPARE(button.shiftState(), shift);
    QCOMPARE(button.ctrlState(), ctrl);
    // A right press changes nothing; the owner clears Shift itself.
    QTest::mouseClick(&button, Qt::RightButton, Qt::NoModifier);
    QCOMPARE(button.shiftState(), shift);
    button.setShiftState(0);
    QCOMPARE(button.shiftState(), 0);
}

void TestSmallWidgets::stringListHelpers()
{
    const StringList names = {QStringLiteral("Temp 1"), QStringLiteral("temp 1"), QStringLiteral("RH")};
    // Find() compares case and the whole text: "temp 1" passes over "Temp 1" at index 0 and gives
    // 1, while "TEMP 1" and "RH " with its trailing space give -1.
    QCOMPARE(names.Find(QStringLiteral("temp 1")), 1);
    QCOMPARE(names.Find(QStringLiteral("TEMP 1")), -1);
    QCOMPARE(names.Find(QStringLiteral("RH ")), -1);

    QComboBox combo;
    combo.addItem(QStringLiteral("stale"));
    // The combo box is emptied first: with "stale" left in it, "RH" would be at index 3 instead of
    // 2.
    QCOMPARE(names.ToComboBox(&combo), 3);
    QCOMPARE(combo.itemText(2), QStringLiteral("RH"));
    // A QComboBox selects the first item added to an empty box by itself, so the helper has to
    // clear the selection again.
    QCOMPARE(combo.currentIndex(), -1);

    QListWidget listBox;
    listBox.addItems({QStringLiteral("b"), QStringLiteral("a")});
    StringList read = {QStringLiteral("old")};
    // Reading replaces the old content and keeps the list box's order, "b" before "a", without
    // sorting.
    QCOMPARE(read.FromListBox(&listBox), 2);
    QCOMPARE(QStringList(read), QStringList({QStringLiteral("b"), QStringLiteral("a")}));
}

void TestSmallWidgets::linkOpensItsAddressAndTurnsVisited()
{
    QList<QUrl> opened;
    UrlOpener::setOpener([&](const QUrl& url) {
        opened.append(url);
        return true;
    });
    CStaticLink link(QStringLiteral("https://www.vireloom.example/help"));
    // The text differs from the address on purpose, to show that the address is what gets opened.
    link.setText(QStringLiteral("shown text"));
    link.resize(200, 20);
    QVERIFY(link.font().underline());
    QCOMPARE(link.currentColour(), QColor(CStaticLink::UnvisitedColour));
    QTest::mouseClick(&link, Qt::LeftButton);
    QCOMPARE(opened, QList<QUrl>({QUrl(QStringLiteral("https://www.vireloom.example/help"))}));
    QCOMPARE(link.currentColour(), QColor(CStaticLink::VisitedColour));
    QCOMPARE(link.palette().color(QPalette::WindowText), QColor(CStaticLink::VisitedColour));
}

void TestSmallWidgets::linkWithoutAddressOpensItsTextOrNothing()
{
    QList<QUrl> opened;
    UrlOpener::setOpener([&](const QUrl& url) {
        opened.append(url);
        return true;
    });
    CStaticLink blank;
    blank.resize(200, 20);
    // With neither address nor text the opener is not even called, and the link keeps its
    // unvisited colour.
    QTest::mouseClick(&blank, Qt::LeftButton);
    QVERIFY(opened.isEmpty());
    QCOMPARE(blank.currentColour(), QColor(CStaticLink::UnvisitedColour));

    blank.setText(QStringLiteral("www.vireloom.example"));
    QTest::mouseClick(&blank, Qt::LeftButton);
    QCOMPARE(opened.size(), 1);
    // QUrl on its own would take a text without a scheme as a path and leave host() empty, so the
    // link must complete it before opening.
    QCOMPARE(opened.at(0).host(), QStringLiteral("www.vireloom.example"));
    QVERIFY(!Hyperlink().Open());
}

void TestSmallWidgets::linkThatCannotOpenStaysUnvisited()
{
    // An opener that returns false reports failure, and the colour must depend on that answer, not
    // on the click.
    UrlOpener::setOpener([](const QUrl&) { return false; });
    CStaticLink link(QStringLiteral("https://www.vireloom.example/"));
    link.resize(200, 20);
    QTest::mouseClick(&link, Qt::LeftButton);
    QCOMPARE(link.currentColour(), QColor(CStaticLink::UnvisitedColour));
}

QTEST_MAIN(TestSmallWidgets)
#include "test_small_widgets.moc"
