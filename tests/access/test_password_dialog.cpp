// The password dialog: its fields, limits and the "Show passwords" switch, and the prompt the
// access check runs.

#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

#include <thread>

#include "access/dlgpassword.h"
#include "access/dlgpasswordprompt.h"

using vireloom::DlgPassword;

class TestPasswordDialog : public QObject {
    Q_OBJECT

private:
    // Finds a field by its object name and gives null when there is none, so renaming a field in
    // the dialog breaks these tests.
    static QLineEdit* edit(DlgPassword& dialog, const char* name)
    {
        return dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
    }

private slots:
    // Qt Test pairs this with the slot of the same name without "_data" and runs that slot once
    // per row. The mask adds 1 for read, 2 for write and 4 for log/program, so 3 opens the first
    // two.
    void enableMaskOpensOnlyTheAskedFields_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<bool>("read");
        QTest::addColumn<bool>("write");
        QTest::addColumn<bool>("logProgram");
        QTest::newRow("all") << 7 << true << true << true;
        QTest::newRow("log/program only") << 4 << false << false << true;
        QTest::newRow("read and write") << 3 << true << true << false;
    }

    void enableMaskOpensOnlyTheAskedFields()
    {
        QFETCH(int, mask);
        DlgPassword dialog;
        dialog.SetEnableMask(mask);
        QFETCH(bool, read);
        QFETCH(bool, write);
        QFETCH(bool, logProgram);
        QCOMPARE(edit(dialog, "readPasswordEdit")->isEnabled(), read);
        QCOMPARE(edit(dialog, "writePasswordEdit")->isEnabled(), write);
        QCOMPARE(edit(dialog, "logProgramPasswordEdit")->isEnabled(), logProgram);
    }

    void fieldsAreMaskedAndLimited()
    {
        DlgPassword dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Vireloom -- Set Passwords"));
        // An empty caption leaves the default title in place.
        dialog.SetCaption(QString());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Vireloom -- Set Passwords"));
        dialog.SetCaption(QStringLiteral("Vireloom - Password Needed"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Vireloom - Password Needed"));

        QLineEdit* read = edit(dialog, "readPasswordEdit");
        QCOMPARE(read->echoMode(), QLineEdit::Password);
        // Seventeen letters are typed and the first fifteen stay, which matches the 16-byte
        // password field of the settings block with its closing NUL.
        QTest::keyClicks(read, QStringLiteral("abcdefghijklmnopq"));
        QCOMPARE(dialog.ReadPassword(), QStringLiteral("abcdefghijklmno"));

        auto* show = dialog.findChild<QCheckBox*>(QStringLiteral("showPasswordsCheckBox"));
        QVERIFY(!show->isChecked());
        show->setChecked(true);
        // One switch governs all three fields, so each is checked.
        for (const char* name : {"readPasswordEdit", "writePasswordEdit", "logProgramPasswordEdit"})
            QCOMPARE(edit(dialog, name)->echoMode(), QLineEdit::Normal);
        show->setChecked(false);
        QCOMPARE(edit(dialog, "logProgramPasswordEdit")->echoMode(), QLineEdit::Password);
    }

    void promptReturnsTheTypedTextsOnOk()
    {
        vireloom::DlgPasswordPrompt prompt;
        vireloom::PasswordEntry entry;
        entry.caption = "Vireloom - Password Needed";
        entry.enableMask = 4;
        // AskPasswords() blocks until the dialog closes, so the typing is queued first. The timer
        // fires once the dialog runs its own event loop, where it is the active modal widget.
        QTimer::singleShot(0, this, [] {
            auto* dialog = qobject_cast<DlgPassword*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Vireloom - Password Needed"));
            QVERIFY(!edit(*dialog, "readPasswordEdit")->isEnabled());
            edit(*dialog, "logProgramPasswordEdit")->setText(QStringLiteral("Secret_1"));
            dialog->accept();
        });
        QVERIFY(prompt.AskPasswords(entry));
        // The text comes back through the entry, and the field that was not opened stays empty.
        QCOMPARE(entry.logProgramPassword, std::string("Secret_1"));
        QCOMPARE(entry.readPassword, std::string());
    }

    void promptReportsCancel()
    {
        vireloom::DlgPasswordPrompt prompt;
        vireloom::PasswordEntry entry;
        // Closing the window without accepting counts as a cancel, so AskPasswords() returns
        // false.
        QTimer::singleShot(0, this, [] { QApplication::activeModalWidget()->close(); });
        QVERIFY(!prompt.AskPasswords(entry));
    }

    // A check made under the wait cursor shows the arrow while the dialog waits for typing; a
    // check from a worker thread can ask nobody and is refused without building a window there.
    void promptShowsTheArrowAndAsksOnlyOnTheUserInterfaceThread()
    {
        vireloom::DlgPasswordPrompt prompt;
        vireloom::PasswordEntry entry;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // Starts as the wait cursor, so the comparison below fails if the timer did not run while
        // the dialog was open.
        Qt::CursorShape during = Qt::WaitCursor;
        QTimer::singleShot(0, this, [&during] {
            during = QGuiApplication::overrideCursor()->shape();
            QApplication::activeModalWidget()->close();
        });
        QVERIFY(!prompt.AskPasswords(entry));
        QCOMPARE(during, Qt::ArrowCursor);
        // The dialog must take off its own override and leave the caller's wait cursor on top.
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // Removes the override set by this test, so the cursor stack is clean for whatever runs
        // next.
        QGuiApplication::restoreOverrideCursor();

        // Starts as true, so only a refusal returned from the worker can make the check below
        // pass.
        bool asked = true;
        std::thread worker([&] { asked = prompt.AskPasswords(entry); });
        // join() blocks the user interface thread, so a prompt that passed the question over to
        // this thread and waited for it would hang here.
        worker.join();
        QVERIFY(!asked);
        // Hidden windows count as well, so this also shows that the dialog from the first half has
        // been destroyed.
        QCOMPARE(QApplication::topLevelWidgets().size(), 0);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPasswordDialog)
#include "test_password_dialog.moc"
