// The Remote I/O window's poll interval, without a window: which seconds poll and how the combo shows it.
#include <QtTest>

#include "core/remoteio/remoteiopollinterval.h"

using namespace vireloom;

class TestPollInterval : public QObject {
    Q_OBJECT
private slots:
    void pollIntervalRules_data();
    void pollIntervalRules();
};

void TestPollInterval::pollIntervalRules_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("comboText");
    QTest::addColumn<QList<int>>("dueSeconds");
    QTest::newRow("10") << 10 << QStringLiteral("10 sec") << QList<int>{0, 10, 20, 30, 40, 50};
    QTest::newRow("45 falls at 0 and 45") << 45 << QStringLiteral("45 sec") << QList<int>{0, 45};
    // An interval can be valid for polling and still have no text of its own: 15 is due four times
    // a minute, yet the combo shows 60 sec.
    QTest::newRow("15 shows 60 sec") << 15 << QStringLiteral("60 sec") << QList<int>{0, 15, 30, 45};
    QTest::newRow("0 counts as 60") << 0 << QStringLiteral("60 sec") << QList<int>{0};
    QTest::newRow("negative counts as 60") << -5 << QStringLiteral("60 sec") << QList<int>{0};
    QTest::newRow("above 59") << 90 << QStringLiteral("60 sec") << QList<int>{0};
}

void TestPollInterval::pollIntervalRules()
{
    QFETCH(int, stored);
    QFETCH(QString, comboText);
    QFETCH(QList<int>, dueSeconds);
    QCOMPARE(RemoteIoPollInterval::ComboText(stored), comboText);
    QList<int> due;
    // Walks through one whole minute and collects the due seconds. The pattern starts afresh at
    // second 0, so 45 gives 0 and 45, with only 15 seconds before the next minute's poll.
    for (int second = 0; second < 60; ++second) {
        if (RemoteIoPollInterval::IsDue(second, stored))
            due.append(second);
    }
    QCOMPARE(due, dueSeconds);
    // Reading the text back follows the same rule as the stored value: zero becomes 60.
    QCOMPARE(RemoteIoPollInterval::FromComboText(QStringLiteral("0 sec")), 60);
    QCOMPARE(RemoteIoPollInterval::FromComboText(QStringLiteral("30 sec")), 30);
}

// The rules need no widgets, so the test runs without a display.
QTEST_GUILESS_MAIN(TestPollInterval)
#include "test_poll_interval.moc"
