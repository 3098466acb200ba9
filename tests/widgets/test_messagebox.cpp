// The message-box wrapper: queued answers, test mode, and the timed confirmation through it.
#include <QTest>

#include "widgets/messagebox.h"
#include "widgets/msgboxex.h"

using namespace vireloom;

// Runs the static MessageBox functions without a user: each test queues answers or turns test mode
// on, calls an ask, show or timed function, and checks what came back. Two tests also read the
// recorded boxes through shown(). The mode and the record are static and outlast a test, so
// cleanup() resets both after each test function and each data row; without it the counts checked
// here would include boxes of earlier tests.
class TestMessageBox : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void queuedAnswersAreTakenInOrderAndRecorded();
    void testModeAnswersWithTheDefaultButton();
    void timedConfirmTakesOkAsYes_data();
    void timedConfirmTakesOkAsYes();
};

void TestMessageBox::cleanup()
{
    MessageBox::setTestMode(false);
    MessageBox::clearShown();
}

void TestMessageBox::queuedAnswersAreTakenInOrderAndRecorded()
{
    // Both answers are queued before the first question, so No must go to "first" and Yes to
    // "second"; a queue that gave out the newest answer first would fail both checks.
    MessageBox::setNextAnswer(QMessageBox::No);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    QVERIFY(!MessageBox::askYesNo(nullptr, QStringLiteral("Vireloom"), QStringLiteral("first")));
    QVERIFY(MessageBox::askYesNo(nullptr, QStringLiteral("Vireloom"), QStringLiteral("second")));
    QCOMPARE(MessageBox::shown().size(), 2);
    QCOMPARE(MessageBox::shown().at(1).text, QStringLiteral("second"));
    QCOMPARE(MessageBox::shown().at(1).icon, MessageBox::Icon::Question);
}

void TestMessageBox::testModeAnswersWithTheDefaultButton()
{
    MessageBox::setTestMode(true);
    // The default button passed here is No, so a test mode that simply agreed to everything would
    // fail this check.
    QVERIFY(!MessageBox::askYesNo(nullptr, QStringLiteral("Vireloom"), QStringLiteral("exit?"),
                                  MessageBox::Icon::Warning, QMessageBox::No));
    QCOMPARE(MessageBox::show(nullptr, MessageBox::Icon::Critical, QStringLiteral("c"), QStringLiteral("t")),
             QMessageBox::Ok);
    MessageBox::critical(nullptr, QStringLiteral("Vireloom : error"), QStringLiteral("<b>not markup</b>"));
    // Test mode still records: one question, one show() and one critical() make three entries, the
    // newest last.
    QCOMPARE(MessageBox::shown().size(), 3);
    QCOMPARE(MessageBox::shown().last().icon, MessageBox::Icon::Critical);
    QCOMPARE(MessageBox::shown().last().caption, QStringLiteral("Vireloom : error"));
}

void TestMessageBox::timedConfirmTakesOkAsYes_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("result");
    // The queue speaks in QMessageBox buttons but timedConfirm() returns MsgBoxEx results, so each
    // row pairs a button with the result it must become.
    QTest::newRow("ok") << int(QMessageBox::Ok) << int(MsgBoxEx::ResultOk);
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << int(MsgBoxEx::ResultCancel);
}

void TestMessageBox::timedConfirmTakesOkAsYes()
{
    QFETCH(int, answer);
    QFETCH(int, result);
    MessageBox::setNextAnswer(QMessageBox::StandardButton(answer));
    QCOMPARE(MessageBox::timedConfirm(nullptr, QStringLiteral("Vireloom"), QStringLiteral("Cannot send a UDP message"), 10),
             result);
    // Test mode comes on only after the queued answer is used up. With nothing queued, the timed
    // box gives Cancel, the same result as a count-down that runs out.
    MessageBox::setTestMode(true);
    QCOMPARE(MessageBox::timedConfirm(nullptr, QStringLiteral("Vireloom"), QStringLiteral("silence"), 10),
             int(MsgBoxEx::ResultCancel));
}

QTEST_MAIN(TestMessageBox)
#include "test_messagebox.moc"
