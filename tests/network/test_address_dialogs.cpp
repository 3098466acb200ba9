// The address dialogs: what "Vireloom Add Controller" proposes and what its OK accepts, refuses and
// tells, and what "Vireloom Scan IP Range" proposes and yields.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "core/protocol/pcaddress.h"
#include "network/dlgaddcontroller.h"
#include "network/dlgiprange.h"
#include "screenshot.h"
#include "widgets/ipaddressedit.h"
#include "widgets/messagebox.h"

using namespace vireloom;

namespace {

constexpr uint32_t ip(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    return a << 24 | b << 16 | c << 8 | d;
}

// The variable is set first and the cached address dropped after it, so that the next reading of
// the PC's address takes the new value.
void usePcAddress(const char* address)
{
    qputenv("VIRELOOM_PC_ADDRESS", address);
    PcAddress::forgetCached();
}

template <typename Widget>
Widget* child(QWidget& dialog, const char* name)
{
    auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
    Q_ASSERT(widget != nullptr);
    return widget;
}

} // namespace

class TestAddressDialogs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Some cases name addresses off the machine: the guard must keep every lookup on it.
        qputenv("VIRELOOM_LOOPBACK_ONLY", "1");
        MessageBox::setTestMode(true);
    }
    void init()
    {
        MessageBox::clearShown();
        usePcAddress("127.0.0.37");
    }
    void cleanupTestCase() { MessageBox::setTestMode(false); }

    void addControllerProposesThePcsBlockInTheIpForm()
    {
        DlgAddController dialog;
        dialog.show();
        auto* ipField = child<IpAddressEdit>(dialog, "ipAddressEdit");
        auto* url = child<QLineEdit>(dialog, "urlEdit");
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Vireloom Add Controller"));
        QVERIFY(child<QRadioButton>(dialog, "ipKindRadio")->isChecked());
        QCOMPARE(ipField->text(), QStringLiteral("127.0.0.1"));
        QVERIFY(!url->isEnabled());
        QCOMPARE(url->text(), QStringLiteral("127.0.0.1"));
        // The fourth octet is ready to be typed over.
        QCOMPARE(ipField->selectedText(), QStringLiteral("1"));
        QVERIFY(test::saveScreenshot(dialog, QStringLiteral("add-controller.png")));

        // Typing in the IP field shows in the URL field; the URL form takes the focus and the input.
        ipField->selectAll();
        // Key strokes, dots included, replace the selected text, so the field's own handling of
        // typing is tested and not just setText().
        QTest::keyClicks(ipField, QStringLiteral("10.0.0.9"));
        QCOMPARE(url->text(), QStringLiteral("10.0.0.9"));
        child<QRadioButton>(dialog, "urlKindRadio")->click();
        QVERIFY(url->isEnabled());
        QVERIFY(!ipField->isEnabled());

        usePcAddress("0.0.0.0");
        DlgAddController withoutPc;
        QCOMPARE(child<IpAddressEdit>(withoutPc, "ipAddressEdit")->text(), QStringLiteral("0.0.0.1"));
    }

    void addControllerOk_data()
    {
        QTest::addColumn<QString>("pc");
        QTest::addColumn<bool>("urlForm");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("box");
        const QString resolve = QStringLiteral("Cannot resolve the IP address of \"%1\".\r\n\r\nPlease check the URL and try again.");
        QTest::newRow("an IP address") << "127.0.0.37" << false << "10.0.0.9" << true << "" << "";
        QTest::newRow("a host name that resolves is kept as typed")
            << "127.0.0.37" << true << "localhost" << true << "" << "";
        QTest::newRow("a host name that does not resolve")
            << "127.0.0.37" << true << "north-house.invalid" << false << "Vireloom" << resolve.arg(QStringLiteral("north-house.invalid"));
        // localhost alone resolves, as the row two above shows; the refusal here proves that the
        // port is not cut off before the lookup.
        QTest::newRow("a host name with a port is resolved as a whole")
            << "127.0.0.37" << true << "localhost:9000" << false << "Vireloom" << resolve.arg(QStringLiteral("localhost:9000"));
        QTest::newRow("an empty text") << "127.0.0.37" << true << "" << false << "Vireloom" << resolve.arg(QString());
        QTest::newRow("no socket on the PC's address")
            << "192.0.2.1" << false << "127.0.0.9" << false << "Vireloom : error" << "Cannot create a socket.";
    }

    void addControllerOk()
    {
        QFETCH(QString, pc);
        QFETCH(bool, urlForm);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, caption);
        QFETCH(QString, box);
        usePcAddress(pc.toLatin1().constData());
        DlgAddController dialog;
        dialog.show();
        if (urlForm) {
            child<QRadioButton>(dialog, "urlKindRadio")->click();
            child<QLineEdit>(dialog, "urlEdit")->setText(typed);
        } else {
            child<IpAddressEdit>(dialog, "ipAddressEdit")->setText(typed);
        }
        // Attached before the click, so that a check that ends at once is recorded too.
        QSignalSpy checked(&dialog, &DlgAddController::checkFinished);
        QTest::mouseClick(child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
        QVERIFY2(!child<QPushButton>(dialog, "okButton")->isEnabled() || !checked.isEmpty(), "OK rests while the check runs");
        // wait() returns true only for a signal that arrives while it waits; the second half
        // covers one that came before.
        QVERIFY(checked.wait(5000) || !checked.isEmpty());
        // Rejected is also the result of a dialog that has not been closed, so a refusal reads the
        // same here whether or not the dialog stays open.
        QCOMPARE(dialog.result(), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
        // The text comes back as typed, after a refusal as well: localhost is not replaced by
        // 127.0.0.1.
        QCOMPARE(dialog.Result(), typed);
        if (box.isEmpty()) {
            QVERIFY(MessageBox::shown().isEmpty());
        } else {
            QCOMPARE(MessageBox::shown().size(), 1);
            QCOMPARE(MessageBox::shown().first().caption, caption);
            QCOMPARE(MessageBox::shown().first().text, box);
        }
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    }

    void cancelDuringTheCheckEndsTheDialogAndTheAnswerIsDropped()
    {
        DlgAddController dialog;
        dialog.show();
        QSignalSpy checked(&dialog, &DlgAddController::checkFinished);
        // accept() starts the check and reject() follows with no event loop run by the test
        // between them, so an answer delivered as an event should find the dialog already ended.
        dialog.accept();
        dialog.reject();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
        // Gives a late answer time to arrive; without this wait an empty spy would prove nothing.
        QTest::qWait(100);
        QVERIFY(checked.isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    void ipRangeProposesTheBroadcast()
    {
        DlgIpRange dialog;
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Vireloom Scan IP Range"));
        QVERIFY(child<QRadioButton>(dialog, "broadcastRadio")->isChecked());
        QCOMPARE(child<IpAddressEdit>(dialog, "startEdit")->text(), QStringLiteral("127.0.0.1"));
        QCOMPARE(child<IpAddressEdit>(dialog, "endEdit")->text(), QStringLiteral("127.0.0.254"));
        QVERIFY(!child<IpAddressEdit>(dialog, "startEdit")->isEnabled());
        QVERIFY(!child<IpAddressEdit>(dialog, "endEdit")->isEnabled());
        QVERIFY(test::saveScreenshot(dialog, QStringLiteral("scan-ip-range.png")));
        QTest::mouseClick(child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The broadcast form gives one address, .255 of the PC's block, as both ends, not the .1
        // to .254 shown in the disabled fields.
        QCOMPARE(dialog.Range().start, ip(127, 0, 0, 255));
        QCOMPARE(dialog.Range().end, ip(127, 0, 0, 255));
    }

    void ipRangeOk_data()
    {
        QTest::addColumn<bool>("scanTheRange");
        QTest::addColumn<bool>("backToBroadcast");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<quint32>("wantStart");
        QTest::addColumn<quint32>("wantEnd");
        QTest::newRow("a range in one block") << true << false << "10.0.0.20" << "10.0.0.30" << ip(10, 0, 0, 20)
                                              << ip(10, 0, 0, 255);
        QTest::newRow("a range over three blocks") << true << false << "10.0.0.20" << "10.0.2.7" << ip(10, 0, 0, 20)
                                                   << ip(10, 0, 2, 255);
        QTest::newRow("edited, then broadcast again") << true << true << "10.0.0.20" << "10.0.2.7" << ip(10, 0, 0, 255)
                                                      << ip(10, 0, 2, 255);
        QTest::newRow("a blank octet counts as 0") << true << false << "10.0.0." << "10.0.0" << ip(10, 0, 0, 0)
                                                   << ip(10, 0, 0, 255);
    }

    void ipRangeOk()
    {
        QFETCH(bool, scanTheRange);
        QFETCH(bool, backToBroadcast);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(quint32, wantStart);
        QFETCH(quint32, wantEnd);
        DlgIpRange dialog;
        dialog.show();
        if (scanTheRange)
            child<QRadioButton>(dialog, "scanRangeRadio")->click();
        QVERIFY(child<IpAddressEdit>(dialog, "startEdit")->isEnabled());
        child<IpAddressEdit>(dialog, "startEdit")->setText(start);
        child<IpAddressEdit>(dialog, "endEdit")->setText(end);
        if (backToBroadcast) {
            child<QRadioButton>(dialog, "broadcastRadio")->click();
            QVERIFY(!child<IpAddressEdit>(dialog, "startEdit")->isEnabled());
        }
        QTest::mouseClick(child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
        QCOMPARE(dialog.Range().start, wantStart);
        QCOMPARE(dialog.Range().end, wantEnd);
    }
};

// Supplies main() with the application object that widgets need. The moc output is included below
// it because the Q_OBJECT class lies in this source file.
QTEST_MAIN(TestAddressDialogs)
#include "test_address_dialogs.moc"
