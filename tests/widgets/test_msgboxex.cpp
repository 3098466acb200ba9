// The timed box: its count-down label, its answer on time-out, OK and Escape.
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "widgets/msgboxex.h"

using namespace vireloom;

namespace {
constexpr int TickMs = 50;

QPushButton* okButton(MsgBoxEx& box)
{
    return box.findChild<QPushButton*>();
}
} // namespace

class TestMsgBoxEx : public QObject {
    Q_OBJECT
private slots:
    void countsDownAndEndsWithCancel();
    void okBeforeTimeOutAnswersOk();
    void escapeAnswersCancel();
};

void TestMsgBoxEx::countsDownAndEndsWithCancel()
{
    MsgBoxEx box;
    box.setTickInterval(TickMs);
    QStringList labels;
    QString captionAtStart;
    QString textAtStart;
    QTimer probe;
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout, &box, [&] {
        const QString label = okButton(box)->text();
        if (labels.isEmpty() || labels.last() != label)
            labels.append(label);
        if (captionAtStart.isEmpty()) {
            captionAtStart = box.windowTitle();
            textAtStart = box.findChild<QLabel*>()->text();
        }
    });
    probe.start();

    const int result = box.Show(QStringLiteral("Cannot send a UDP message"), QStringLiteral("Vireloom : error"), 10);

    QCOMPARE(result, int(MsgBoxEx::ResultCancel));
    QCOMPARE(box.secondsLeft(), 0);
    // The box shows its own texts from the start, and every second of the count-down on OK.
    QCOMPARE(captionAtStart, QStringLiteral("Vireloom : error"));
    QCOMPARE(textAtStart, QStringLiteral("Cannot send a UDP message"));
    QCOMPARE(labels.first(), QStringLiteral("OK"));
    QCOMPARE(labels.value(1), QStringLiteral("OK (9)"));
    QCOMPARE(labels.value(9), QStringLiteral("OK (1)"));
    // The last tick labels the button "OK (0)" and ends the box at once.
    QCOMPARE(okButton(box)->text(), QStringLiteral("OK (0)"));
}

void TestMsgBoxEx::okBeforeTimeOutAnswersOk()
{
    MsgBoxEx box;
    box.setTickInterval(TickMs);
    // OK is pressed as soon as the first second has been counted.
    QTimer probe;
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout, &box, [&] {
        if (okButton(box)->text() == QStringLiteral("OK (9)"))
            okButton(box)->click();
    });
    probe.start();
    QCOMPARE(box.Show(QStringLiteral("text"), QStringLiteral("caption"), 10), int(MsgBoxEx::ResultOk));
    QCOMPARE(box.secondsLeft(), 9);
}

void TestMsgBoxEx::escapeAnswersCancel()
{
    MsgBoxEx box;
    QTimer::singleShot(0, &box, [&] { QTest::keyClick(&box, Qt::Key_Escape); });
    QCOMPARE(box.Show(QStringLiteral("text"), QStringLiteral("caption"), 10), int(MsgBoxEx::ResultCancel));
    QCOMPARE(box.secondsLeft(), 10);
}

QTEST_MAIN(TestMsgBoxEx)
#include "test_msgboxex.moc"
