// The prompts of the PC-task windows and of the module plug-ins open their boxes through the one
// message-box road, so its queued answers and test mode reach them too.
#include <QTest>

#include "desktopprompts.h"
#include "messageboxprompts.h"
#include "widgets/messagebox.h"

using namespace vireloom;

// Puts the same pair of calls, a yes/no question and then a plain message, through two prompt
// classes and reads both back from the MessageBox record. The question is answered from the queue;
// test mode is turned on afterwards to answer the message. Entry 0 is therefore the question and
// entry 1 the message, provided that cleanup() has emptied the shared record after the test
// before.
class TestPromptBoxes : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        MessageBox::setTestMode(false);
        MessageBox::clearShown();
    }

    void desktopPromptsAskThroughTheRoad()
    {
        DesktopPrompts prompts;
        MessageBox::setNextAnswer(QMessageBox::No);
        QVERIFY(!prompts.askYesNo(nullptr, QStringLiteral("Vireloom"), QStringLiteral("Overwrite?\r\n\r\nSure?")));
        MessageBox::setTestMode(true);
        prompts.message(nullptr, TaskPrompts::Icon::Stop, QStringLiteral("Vireloom : error"),
                        QStringLiteral("Cannot open."));
        QCOMPARE(MessageBox::shown().size(), 2);
        // A question asked through DesktopPrompts carries the Warning icon, where
        // MessageBox::askYesNo() without an icon records Question.
        QCOMPARE(MessageBox::shown().at(0).icon, MessageBox::Icon::Warning);
        // Line ends are converted before the box is recorded: the two "\r\n" pairs between the
        // sentences become two "\n".
        QCOMPARE(MessageBox::shown().at(0).text, QStringLiteral("Overwrite?\n\nSure?"));
        QCOMPARE(MessageBox::shown().at(1).icon, MessageBox::Icon::Critical);
        QCOMPARE(MessageBox::shown().at(1).caption, QStringLiteral("Vireloom : error"));
    }

    void pluginPromptsAskThroughTheRoad()
    {
        MessageBoxPrompts prompts(nullptr);
        MessageBox::setNextAnswer(QMessageBox::Yes);
        // This interface takes plain C strings with the text before the caption, the reverse of
        // DesktopPrompts, so swapped arguments would show up in the text and caption checks below.
        QVERIFY(prompts.askYesNo("The controller is busy.\r\n\r\nWould you like to try again?", "Vireloom"));
        MessageBox::setTestMode(true);
        prompts.warn("Invalid value.", "Vireloom : error");
        QCOMPARE(MessageBox::shown().size(), 2);
        QCOMPARE(MessageBox::shown().at(0).text, QStringLiteral("The controller is busy.\n\nWould you like to try again?"));
        QCOMPARE(MessageBox::shown().at(1).icon, MessageBox::Icon::Warning);
        QCOMPARE(MessageBox::shown().at(1).caption, QStringLiteral("Vireloom : error"));
    }
};

QTEST_MAIN(TestPromptBoxes)
#include "test_prompt_boxes.moc"
