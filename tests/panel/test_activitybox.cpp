// The activity box: one line per entry, line breaks trimmed, following the end only when near it,
// and entries from several threads each shown once.
#include <QScrollBar>
#include <QTest>

#include <thread>
#include <vector>

#include "panel/activitybox.h"
#include "panelfixture.h"

using vireloom::ActivityBox;

namespace {
constexpr int EventTimeoutMs = 10000;

// A shown box of small fixed size, so that a hundred lines overflow it and the scroll bar has a
// range to test.
struct BoxFixture {
    ActivityBox box;
    BoxFixture(int lines)
    {
        box.resize(300, 120);
        box.show();
        for (int line = 0; line < lines; ++line)
            box.AppendLine(QStringLiteral("line %1").arg(line));
    }
    QScrollBar* bar() { return box.verticalScrollBar(); }
};
} // namespace

class TestActivityBox : public QObject {
    Q_OBJECT
private slots:
    void entriesAreTrimmedOntoLinesOfTheirOwn();
    void viewFollowsEndOnlyWithinFiveLines_data();
    void viewFollowsEndOnlyWithinFiveLines();
    void entriesFromManyThreadsAppearOnceInOrder();
};

void TestActivityBox::entriesAreTrimmedOntoLinesOfTheirOwn()
{
    BoxFixture fixture(0);
    fixture.box.AppendLine(QStringLiteral("\r\n\r\nMonday, March 02, 2026 10:15 Vireloom started.\r\n"));
    fixture.box.AppendLine(QStringLiteral("second\n"));
    // Only breaks at the ends of an entry are trimmed. One inside is kept, so this entry fills two
    // lines and three entries read back as four lines.
    fixture.box.AppendLine(QStringLiteral("two\r\nparts"));
    QCOMPARE(fixture.box.toPlainText(),
             QStringLiteral("Monday, March 02, 2026 10:15 Vireloom started.\nsecond\ntwo\nparts"));
}

void TestActivityBox::viewFollowsEndOnlyWithinFiveLines_data()
{
    QTest::addColumn<int>("linesBack");
    QTest::addColumn<bool>("follows");
    QTest::newRow("at the end") << 0 << true;
    // The limit is inclusive: five lines back still follows, six does not.
    QTest::newRow("five lines back") << 5 << true;
    QTest::newRow("six lines back") << 6 << false;
    // More than the range holds, so the test clamps the position to 0.
    QTest::newRow("at the top") << 1000 << false;
}

void TestActivityBox::viewFollowsEndOnlyWithinFiveLines()
{
    QFETCH(int, linesBack);
    QFETCH(bool, follows);
    BoxFixture fixture(100);
    // Filling the box must itself have followed the end, or the distances below would start from
    // the wrong place.
    QCOMPARE(fixture.bar()->value(), fixture.bar()->maximum());
    fixture.bar()->setValue(std::max(0, fixture.bar()->maximum() - linesBack));
    const int before = fixture.bar()->value();
    fixture.box.AppendLine(QStringLiteral("newest"));
    // The maximum is read after the append, so it includes the new line; a view that does not
    // follow must keep its exact old position.
    if (follows)
        QCOMPARE(fixture.bar()->value(), fixture.bar()->maximum());
    else
        QCOMPARE(fixture.bar()->value(), before);
}

void TestActivityBox::entriesFromManyThreadsAppearOnceInOrder()
{
    // The panel is not started. The count below must be exact, so any line other than the writers'
    // own would fail the test.
    PanelFixture fixture(true, 0);
    constexpr int Threads = 4;
    constexpr int PerThread = 200;
    std::vector<std::thread> writers;
    for (int thread = 0; thread < Threads; ++thread) {
        // The thread number is captured by value because the loop changes it; the fixture is
        // captured by reference and outlives the threads, which are joined below.
        writers.emplace_back([&, thread] {
            for (int entry = 0; entry < PerThread; ++entry)
                fixture.panel->AppendEventLine(QStringLiteral("t%1 e%2\r\n").arg(thread).arg(entry));
        });
    }
    // The GUI thread is blocked here, so AppendEventLine must not wait for it, or writer and join
    // would wait for each other for ever.
    for (std::thread& writer : writers)
        writer.join();
    auto* box = fixture.panel->findChild<ActivityBox*>(QStringLiteral("activityBox"));
    // The wait runs the event loop until all entries are in. The target is exactly 4 * 200 = 800
    // blocks, so an empty first or last line would also fail.
    QTRY_COMPARE_WITH_TIMEOUT(box->blockCount(), Threads * PerThread, EventTimeoutMs);
    const QStringList lines = box->toPlainText().split(QLatin1Char('\n'));
    for (int thread = 0; thread < Threads; ++thread) {
        QStringList own;
        for (const QString& line : lines) {
            // Order between threads is not fixed, so each writer's lines are picked out and
            // checked alone. The space after the number keeps "t1 " from matching a "t10".
            if (line.startsWith(QStringLiteral("t%1 ").arg(thread)))
                own.append(line);
        }
        QCOMPARE(own.size(), PerThread);
        for (int entry = 0; entry < PerThread; ++entry)
            QCOMPARE(own.at(entry), QStringLiteral("t%1 e%2").arg(thread).arg(entry));
    }
}

QTEST_MAIN(TestActivityBox)
#include "test_activitybox.moc"
