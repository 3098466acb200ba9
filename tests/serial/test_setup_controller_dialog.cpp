// The serial set-up window against simulated boards on pseudo-terminals: the port it opens on,
// what it reads and shows, a verified write, the failure boxes, the close prompt on every road
// (Close, Esc, a port change), the name filter and the password dialog.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

#include "access/dlgpassword.h"
#include "fakeserialsetupservices.h"
#include "modalanswer.h"
#include "serial/dlgsetupcontroller.h"
#include "simulatedboards.h"
#include "widgets/ipaddressedit.h"
#include "widgets/messagebox.h"

using namespace vireloom;
using Block = ControllerSettingsBlock;
using test::BoardBench;
using test::SimulatedBoards;

namespace {

// Upper limit in milliseconds for one opening; the wait ends as soon as the window reports that it
// is done.
constexpr int OpeningMs = 10000;
// Compared as a whole by countBoxes, line breaks included, so a changed wording in the window has
// to be changed here too.
const QString CommunicationFailure =
    QStringLiteral("Cannot communicate with the controller.\r\n\r\nPlease check connections and try again.");
const QString ClosePrompt = QStringLiteral("Do you want to write the changes to the controller before closing this dialog?");

// Finds a child by both type and object name. A miss ends the test program with the name in the
// message, so callers can use the result without a null check.
template <typename T>
T* child(QWidget& parent, const char* name)
{
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr)
        qFatal("no child %s", name);
    return found;
}

// Takes the folder from the environment, or the current directory when the variable is unset or
// empty, and creates it if needed, because saving an image does not create folders.
QString screenshotPath(const QString& name)
{
    QString folder = qEnvironmentVariable("VIRELOOM_SCREENSHOT_DIR");
    if (folder.isEmpty())
        folder = QDir::currentPath();
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
}

// Answers the password dialog that the next click opens.
void answerPasswordDialog(const QStringList& passwords, bool ok)
{
    // The answer has to be prepared before the click, since the click returns only once the modal
    // dialog has ended. The arguments are captured by value because the callback runs after this
    // function has returned.
    test::whenModal<DlgPassword>([passwords, ok](DlgPassword& dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Vireloom - Set Passwords"));
        const char* names[] = {"readPasswordEdit", "writePasswordEdit", "logProgramPasswordEdit"};
        for (int i = 0; i < 3; ++i) {
            auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(names[i]));
            QVERIFY(edit->isEnabled());
            edit->setText(passwords.at(i));
        }
        // The fields are filled in either case, so a rejected dialog also shows that typed
        // passwords are discarded.
        ok ? dialog.accept() : dialog.reject();
    });
}

// Counts the boxes with exactly this text since init last emptied the record, which covers one
// test or one data row.
int countBoxes(const QString& text)
{
    int count = 0;
    for (const MessageBox::Shown& box : MessageBox::shown())
        count += box.text == text;
    return count;
}

} // namespace

class TestSetupControllerDialog : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<SimulatedBoards> m_boards;
    std::unique_ptr<test::FakeSerialSetupServices> m_services;
    // Built on a reference to the services, so it has to go before them; cleanup resets the three
    // in that order.
    std::unique_ptr<DlgSetupController> m_dialog;

    // Boards on ports 1 (controller 0) and 3 (controller 1), the window opened on the stored port.
    void openOn(int storedPort, sim::SerialFaults faultsOfPort1 = {})
    {
        // Maps port number to controller index: port 3 carries controller 1. board() takes the
        // port, while boardSettings() takes the index.
        m_boards = std::make_unique<SimulatedBoards>(BoardBench(2), std::map<int, int>{{1, 0}, {3, 1}});
        // Set before the window exists, because opening it already reads the board.
        m_boards->board(1).setFaults(faultsOfPort1);
        m_services = std::make_unique<test::FakeSerialSetupServices>();
        m_services->storedPort = storedPort;
        openWindow();
    }

    // Can be called again within a test to open a second window on the same boards and services.
    void openWindow()
    {
        m_dialog = std::make_unique<DlgSetupController>(*m_services);
        // The spy is connected before show() so that no signal is missed. wait() runs the event
        // loop, in which the opening does its work, and counts only a signal that arrives while it
        // waits.
        QSignalSpy opened(m_dialog.get(), &DlgSetupController::openingFinished);
        m_dialog->show();
        QVERIFY(opened.wait(OpeningMs));
    }

    QString status() { return child<QLineEdit>(*m_dialog, "statusLine")->text(); }
    QLineEdit* nameEdit() { return child<QLineEdit>(*m_dialog, "nameEdit"); }
    IpAddressEdit* ipEdit() { return child<IpAddressEdit>(*m_dialog, "ipAddressEdit"); }
    void click(const char* button) { QTest::mouseClick(child<QPushButton>(*m_dialog, button), Qt::LeftButton); }

    // Takes the position in the list, not the port number: with the boards of openOn, index 1 is
    // "COMM 3". setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so it
    // is emitted by hand after the index is set.
    void choosePort(int index)
    {
        QComboBox* ports = child<QComboBox>(*m_dialog, "portList");
        ports->setCurrentIndex(index);
        emit ports->activated(index);
    }

    // Decodes the simulated board's own block, not what the window shows, so it tells whether a
    // write really arrived.
    Block::Settings boardSettings(int controller) { return Block::Decode(m_boards->Block(controller)); }

private slots:
    // In test mode message boxes are recorded and answered by the program, so none waits for a
    // user.
    void initTestCase() { MessageBox::setTestMode(true); }
    void init() { MessageBox::clearShown(); }
    void cleanup()
    {
        // Runs after every test and data row, failed ones included, so each starts with no window
        // left over.
        m_dialog.reset();
        m_services.reset();
        m_boards.reset();
    }

    void opensOnTheStoredPortOrTheFirst_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("name");
        QTest::newRow("stored port 3") << 3 << QStringLiteral("COMM 3") << QStringLiteral("Bench2");
        // A stored port that is not in the list falls back to the first entry.
        QTest::newRow("stored port 7 is not there") << 7 << QStringLiteral("COMM 1") << QStringLiteral("Bench1");
        QTest::newRow("0 counts as 1") << 0 << QStringLiteral("COMM 1") << QStringLiteral("Bench1");
        // 300 is first limited to 255, which is not in the list either, so the first port is
        // taken.
        QTest::newRow("above 255 counts as 255") << 300 << QStringLiteral("COMM 1") << QStringLiteral("Bench1");
    }
    void opensOnTheStoredPortOrTheFirst()
    {
        QFETCH(int, stored);
        QFETCH(QString, selected);
        QFETCH(QString, name);
        openOn(stored);
        QComboBox* ports = child<QComboBox>(*m_dialog, "portList");
        QCOMPARE(ports->count(), 2);
        QCOMPARE(ports->currentText(), selected);
        QCOMPARE(status(), QStringLiteral("Connected (version 2.10)"));
        QCOMPARE(nameEdit()->text(), name);
        QVERIFY(m_services->stores.empty()); // opening never writes the setting
    }

    void showsWhatTheBoardHoldsAndStoresAChosenPort()
    {
        // Port 7 is absent, so the window starts on port 1 and the later choice of port 3 is a
        // real change.
        openOn(7);
        QCOMPARE(ipEdit()->text(), QStringLiteral("127.0.0.2"));
        QCOMPARE(child<IpAddressEdit>(*m_dialog, "subnetMaskEdit")->text(), QStringLiteral("255.0.0.0"));
        QVERIFY(child<QCheckBox>(*m_dialog, "securityCheck")->isChecked());
        QVERIFY(!child<QCheckBox>(*m_dialog, "notifyCheck")->isChecked());
        QVERIFY(!child<IpAddressEdit>(*m_dialog, "notifyEdit")->isEnabled());
        QVERIFY(child<QPushButton>(*m_dialog, "setPasswordButton")->isEnabled());
        QVERIFY(child<QPushButton>(*m_dialog, "writeButton")->isEnabled());
        m_dialog->grab().save(screenshotPath(QStringLiteral("serial-setup.png")));
        // Each click toggles its option: notify goes on and opens its address field, security goes
        // off and closes the password button.
        child<QCheckBox>(*m_dialog, "notifyCheck")->click();
        child<QCheckBox>(*m_dialog, "securityCheck")->click();
        QVERIFY(child<IpAddressEdit>(*m_dialog, "notifyEdit")->isEnabled());
        QVERIFY(!child<QPushButton>(*m_dialog, "setPasswordButton")->isEnabled());

        choosePort(1);
        // The port number 3 is stored, not the list index 1, and exactly once.
        QCOMPARE(m_services->stores, std::vector<int>{3});
        QCOMPARE(m_dialog->PortInUse(), 3);
        // Checked without waiting: the new board has been read by the time the activated signal
        // returns.
        QCOMPARE(nameEdit()->text(), QStringLiteral("Bench2"));
    }

    void noPortAtAll()
    {
        // No boards are made here, so m_boards stays null and boardSettings must not be called in
        // this test.
        m_services = std::make_unique<test::FakeSerialSetupServices>();
        qputenv("VIRELOOM_SERIAL_PORTS", "");
        openWindow();
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().front().text, QStringLiteral("An available serial port is not found"));
        QCOMPARE(MessageBox::shown().front().caption, QStringLiteral("Vireloom"));
        QCOMPARE(MessageBox::shown().front().icon, MessageBox::Icon::Warning);
        QVERIFY(!child<QPushButton>(*m_dialog, "writeButton")->isEnabled());
        click("closeButton");
        // With nothing to write, Close still ends the window as accepted.
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    }

    void writesVerifiesAndLocksEveryRecordAgain()
    {
        openOn(1);
        m_services->records.AddController("Bench1 (127.0.0.2)");
        // Marks the record's passwords as loaded, so that the 0 expected after the write can only
        // come from the write.
        m_services->records.GetController(0).SetPasswordsLoaded(1);
        nameEdit()->setText(QStringLiteral("North-2"));
        ipEdit()->setText(QStringLiteral("127.0.0.99"));
        child<QCheckBox>(*m_dialog, "notifyCheck")->click();
        answerPasswordDialog({QStringLiteral("r1"), QStringLiteral("w2"), QStringLiteral("l3")}, true);
        click("setPasswordButton");
        // Taken just before the write, since the status line has to show the same text again once
        // the write is over.
        const QString before = status();
        click("writeButton");

        QCOMPARE(countBoxes(CommunicationFailure), 0);
        const Block::Settings written = boardSettings(0);
        QCOMPARE(written.name, std::string("North-2"));
        QCOMPARE(written.passwords, (std::array<std::string, 3>{"r1", "w2", "l3"}));
        QCOMPARE(written.addresses[Block::IpAddress], 0x7F000063u);
        // Security was already on when the board was read; the click above added notify.
        QCOMPARE(written.options, uint16_t(Block::OptionNotify | Block::OptionPasswordSecurity));
        QCOMPARE(status(), before);
        QVERIFY(child<QLineEdit>(*m_dialog, "nameEdit")->isEnabled());
        QCOMPARE(m_services->records.GetController(0).PasswordsLoaded(), 0);
        // The PC forgets the cached entry of the address the board left.
        QCOMPARE(m_services->forgotten, std::vector<uint32_t>{0x7F000002u});

        click("closeButton"); // nothing changed since the write: no prompt
        QVERIFY(MessageBox::shown().isEmpty());
        QVERIFY(!m_dialog->isVisible());
    }

    void failuresShowTheCommunicationBox_data()
    {
        // Fault 0 acts while the window opens; 1 and 2 are set after a good opening and act on the
        // write.
        QTest::addColumn<int>("fault");
        QTest::newRow("a corrupted check byte at the read") << 0;
        QTest::newRow("an echo dropped during the write") << 1;
        QTest::newRow("a block the board did not keep") << 2;
    }
    void failuresShowTheCommunicationBox()
    {
        QFETCH(int, fault);
        sim::SerialFaults faults;
        // Handed to openOn because the very first read has to meet it.
        faults.corruptCheckByte = fault == 0;
        openOn(1, faults);
        if (fault == 0) {
            QCOMPARE(countBoxes(CommunicationFailure), 1);
            QCOMPARE(MessageBox::shown().front().caption, QStringLiteral("Vireloom error : serial communications"));
            QCOMPARE(MessageBox::shown().front().icon, MessageBox::Icon::Critical);
            QVERIFY(!m_dialog->BoardRead());
            QVERIFY(!child<QPushButton>(*m_dialog, "writeButton")->isEnabled());
            QCOMPARE(nameEdit()->text(), QString()); // nothing shown from a refused block
            // The rest needs a board that was read, which this fault prevents.
            return;
        }
        // The echo at position 100 is lost for fault 1; -1 leaves the echoes alone.
        faults.dropEchoAt = fault == 1 ? 100 : -1;
        faults.rejectWrites = fault == 2;
        m_boards->board(1).setFaults(faults);
        // An edit is needed for two things: to tell a kept write from a lost one, and to make
        // Close ask afterwards.
        nameEdit()->setText(QStringLiteral("Changed"));
        click("writeButton");
        QCOMPARE(countBoxes(CommunicationFailure), 1);
        // Even the write that broke off partway leaves the board with its old name.
        QCOMPARE(boardSettings(0).name, std::string("Bench1"));
        // After a failure the window returns to its connected state with the fields open, so the
        // user can try again.
        QCOMPARE(status(), QStringLiteral("Connected (version 2.10)"));
        QVERIFY(nameEdit()->isEnabled());
        // The edits were not written: Close still asks.
        MessageBox::setNextAnswer(QMessageBox::No);
        click("closeButton");
        QCOMPARE(countBoxes(ClosePrompt), 1);
        QVERIFY(!m_dialog->isVisible());
    }

    void closePrompt_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("byEscape");
        QTest::addColumn<bool>("prompted");
        QTest::addColumn<bool>("ended");
        QTest::addColumn<QString>("boardName");
        // An answer of 0 means that none is prepared, as no box is expected in this row.
        QTest::newRow("no edits: no prompt") << false << 0 << false << false << true << QStringLiteral("Bench1");
        QTest::newRow("Yes writes, then ends") << true << int(QMessageBox::Yes) << false << true << true
                                               << QStringLiteral("Edited");
        QTest::newRow("No ends without writing") << true << int(QMessageBox::No) << false << true << true
                                                 << QStringLiteral("Bench1");
        QTest::newRow("Cancel stays") << true << int(QMessageBox::Cancel) << false << true << false
                                      << QStringLiteral("Bench1");
        // By default Qt lets Esc reject a dialog at once; here it has to take the same road as
        // Close, prompt included.
        QTest::newRow("Esc asks too, and never writes by itself")
            << true << int(QMessageBox::Cancel) << true << true << false << QStringLiteral("Bench1");
        QTest::newRow("Esc with Yes writes") << true << int(QMessageBox::Yes) << true << true << true
                                             << QStringLiteral("Edited");
    }
    void closePrompt()
    {
        QFETCH(bool, edit);
        QFETCH(int, answer);
        QFETCH(bool, byEscape);
        QFETCH(bool, prompted);
        QFETCH(bool, ended);
        QFETCH(QString, boardName);
        openOn(1);
        if (edit)
            nameEdit()->setText(QStringLiteral("Edited"));
        if (answer != 0)
            MessageBox::setNextAnswer(QMessageBox::StandardButton(answer));
        if (byEscape)
            QTest::keyClick(m_dialog.get(), Qt::Key_Escape);
        else
            click("closeButton");
        QCOMPARE(countBoxes(ClosePrompt), prompted ? 1 : 0);
        if (prompted) {
            QCOMPARE(MessageBox::shown().front().caption, QStringLiteral("Vireloom -- set up controller"));
            QCOMPARE(MessageBox::shown().front().icon, MessageBox::Icon::Question);
        }
        // Cancel is the one answer here that leaves the window open.
        QCOMPARE(m_dialog->isVisible(), !ended);
        // The result is Accepted on every road that ends the window, for No and for Esc as well,
        // so it does not tell a caller whether anything was written.
        if (ended)
            QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        QCOMPARE(QString::fromStdString(boardSettings(0).name), boardName);
    }

    void closeWithoutABoardEndsAtOnce()
    {
        sim::SerialFaults silent;
        // The port can still be opened, but nothing on it answers, which gives a status text of
        // its own.
        silent.silent = true;
        openOn(1, silent);
        QCOMPARE(status(), QStringLiteral("Valid port -- but not communicating with the board !"));
        // An edit alone does not bring up the prompt: without a board that was read there is
        // nothing to write to, so Close ends at once.
        nameEdit()->setText(QStringLiteral("Edited"));
        click("closeButton");
        QVERIFY(MessageBox::shown().isEmpty());
        QVERIFY(!m_dialog->isVisible());
    }

    // Another port is another board: nothing read from the first may be written to it.
    void aPortChangeForgetsTheBoard()
    {
        openOn(1);
        // The fault is on port 3 alone and set after the opening, so controller 0 is read properly
        // first and the change of port is what fails.
        m_boards->board(3).setFaults([] {
            sim::SerialFaults wrong;
            wrong.wrongIdentification = true;
            return wrong;
        }());
        nameEdit()->setText(QStringLiteral("Edited"));
        choosePort(1);
        QCOMPARE(status(), QStringLiteral("Valid port -- but not communicating with the board !"));
        QVERIFY(!m_dialog->BoardRead());
        QVERIFY(!child<QPushButton>(*m_dialog, "writeButton")->isEnabled());
        click("closeButton");
        // The edit made for the first board is dropped without a box, both at the port change and
        // at Close.
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(boardSettings(1).name, std::string("Bench2"));
        QCOMPARE(boardSettings(0).name, std::string("Bench1"));
    }

    void nameFilter_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // Caret 1 lies between the two letters, so the blank has a character after it and becomes
        // an underscore.
        QTest::newRow("a blank typed between two letters") << QStringLiteral("ab") << 1 << QStringLiteral(" ")
                                                           << QStringLiteral("a_b");
        // At the end of the text the blank is dropped as soon as it is typed.
        QTest::newRow("a blank typed at the end") << QStringLiteral("ab") << 2 << QStringLiteral(" ")
                                                  << QStringLiteral("ab");
        QTest::newRow("allowed characters") << QString() << 0 << QStringLiteral("a-b_c9") << QStringLiteral("a-b_c9");
        // 17 characters are typed and the first 15 stay, the most a name field of the block can
        // hold beside its zero byte.
        QTest::newRow("beyond 15 characters") << QString() << 0 << QStringLiteral("abcdefghijklmnopq")
                                              << QStringLiteral("abcdefghijklmno");
    }
    void nameFilter()
    {
        QFETCH(QString, start);
        QFETCH(int, caret);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        openOn(1);
        nameEdit()->setText(start);
        // setText leaves the cursor at the end, so the caret is placed after it.
        nameEdit()->setCursorPosition(caret);
        // Sends one key at a time, so the filter works on every intermediate text and not just on
        // the finished one.
        QTest::keyClicks(nameEdit(), typed);
        QCOMPARE(nameEdit()->text(), kept);
    }

    void setPasswordCancelKeepsAndOkChangesWhatIsWritten()
    {
        openOn(1);
        answerPasswordDialog({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}, false);
        click("setPasswordButton");
        click("closeButton");
        QVERIFY(MessageBox::shown().isEmpty()); // Cancel changed nothing: no prompt

        // A second window reads the same board afresh, so nothing from the cancelled dialog can
        // carry over.
        openWindow();
        answerPasswordDialog({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}, true);
        click("setPasswordButton");
        // New passwords alone count as a change: Close asks, and Yes writes them in the order
        // read, write, log/program.
        MessageBox::setNextAnswer(QMessageBox::Yes);
        click("closeButton");
        QCOMPARE(countBoxes(ClosePrompt), 1);
        QCOMPARE(boardSettings(0).passwords, (std::array<std::string, 3>{"x", "y", "z"}));
    }

    void stopAndReset()
    {
        openOn(1);
        click("stopButton");
        click("resetButton");
        QVERIFY(MessageBox::shown().isEmpty());
        sim::SerialFaults silent;
        silent.silent = true;
        // The board falls silent only after a good opening, so the buttons can still be clicked
        // and the commands themselves fail.
        m_boards->board(1).setFaults(silent);
        click("stopButton");
        click("resetButton");
        // One box for each failed command; the two that succeeded showed none.
        QCOMPARE(countBoxes(CommunicationFailure), 2);
    }
};

QTEST_MAIN(TestSetupControllerDialog)
#include "test_setup_controller_dialog.moc"
