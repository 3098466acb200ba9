// The three PC-task settings dialogs: load and store through the application's settings, the
// enable rules, the countdowns and the "E-mail now" and "Publish now" buttons.
#include "fakepctaskcontrol.h"
#include "pcsettings/dlgemailoptions.h"
#include "pcsettings/dlgpcsettings.h"
#include "pcsettings/dlgweboptions.h"
#include "scriptedprompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

using namespace vireloom;
using namespace vireloom::test;

class TestPcSettingsDialogs : public QObject {
    Q_OBJECT

private:
    // Finds a widget by type and object name. A missing one ends the whole test program with its
    // name, so callers can use the result without a check.
    template <typename T>
    static T* child(QWidget& dialog, const char* name)
    {
        T* widget = dialog.findChild<T*>(QLatin1String(name));
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }

    // The dialogs work directly on these two objects, so a test can change the settings while a
    // dialog is open and read the results afterwards.
    FakePcTaskControl control;
    ScriptedPrompts prompts;

private slots:
    void init()
    {
        // Runs before each test and before each data row, so no settings, counters or queued
        // answers carry over.
        control = FakePcTaskControl();
        prompts = ScriptedPrompts();
    }

    // The countdown runs to the next multiple of the period, counted in hours from midnight. With
    // 8 hours at 07:30 the next one is 08:00, which leaves 00:30; with 24 hours at 13:20 it is
    // midnight, which leaves 10:40.
    void countdown_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<QTime>("now");
        QTest::addColumn<QString>("text");
        QTest::newRow("24 at 13:20") << 24 << QTime(13, 20) << QStringLiteral("10:40 to e-mail");
        QTest::newRow("24 at 13:00") << 24 << QTime(13, 0) << QStringLiteral("11:00 to e-mail");
        QTest::newRow("1 at 13:20") << 1 << QTime(13, 20) << QStringLiteral("00:40 to e-mail");
        QTest::newRow("24 at 23:59") << 24 << QTime(23, 59) << QStringLiteral("00:01 to e-mail");
        // Exactly on a multiple the whole period is left, so the text reads 24:00 and not 00:00.
        QTest::newRow("24 at 00:00") << 24 << QTime(0, 0) << QStringLiteral("24:00 to e-mail");
        QTest::newRow("12 at 11:59") << 12 << QTime(11, 59) << QStringLiteral("00:01 to e-mail");
        QTest::newRow("8 at 07:30") << 8 << QTime(7, 30) << QStringLiteral("00:30 to e-mail");
        // A period of 0 has no multiples to count to, so it gives the same text as 24.
        QTest::newRow("0 is taken as 24") << 0 << QTime(13, 20) << QStringLiteral("10:40 to e-mail");
    }
    void countdown()
    {
        QFETCH(int, period);
        QFETCH(QTime, now);
        QFETCH(QString, text);
        // The last argument is only the word after "to"; the time does not depend on it.
        QCOMPARE(DlgPcSettings::CountdownText(period, now, QStringLiteral("e-mail")), text);
    }

    void pcSettingsShowCountdownsAndEnableByTheSwitches()
    {
        // Only the e-mail switch is on. The web and log switches stay off, so their labels and
        // controls must be empty or disabled.
        control.settings.periodicEmail = true;
        control.settings.emailPeriod = 24;
        control.settings.webPeriod = 1;
        DlgPcSettings dialog(control, prompts);
        // A fixed clock makes the text predictable. It takes effect at once: the label is read
        // next without handling events in between.
        dialog.setClock([] { return QTime(13, 20); });
        QCOMPARE(child<QLabel>(dialog, "emailCountdownLabel")->text(), QStringLiteral("10:40 to e-mail"));
        QCOMPARE(child<QLabel>(dialog, "webCountdownLabel")->text(), QString());
        QVERIFY(!child<QPushButton>(dialog, "publishNowButton")->isEnabled());
        QVERIFY(!child<QPushButton>(dialog, "webConfigureButton")->isEnabled());
        // The names belong to different widget types, so they are looked up as plain widgets, and
        // a failure prints the name.
        for (const char* name : {"intervalSpinBox", "folderEdit", "hourComboBox", "commaRadioButton", "tabRadioButton",
                                 "dailyFileCheckBox", "browseButton"})
            QVERIFY2(!child<QWidget>(dialog, name)->isEnabled(), name);
        child<QCheckBox>(dialog, "webCheckBox")->setChecked(true);
        child<QCheckBox>(dialog, "logCheckBox")->setChecked(true);
        // With a period of 1 hour at 13:20 the next publishing is at 14:00. The label and buttons
        // follow the switch at once, without OK.
        QCOMPARE(child<QLabel>(dialog, "webCountdownLabel")->text(), QStringLiteral("00:40 to publish"));
        QVERIFY(child<QPushButton>(dialog, "publishNowButton")->isEnabled());
        QVERIFY(child<QSpinBox>(dialog, "intervalSpinBox")->isEnabled());
        // No automatic send in the last minute: the schedules do that themselves.
        dialog.setClock([] { return QTime(23, 59); });
        // At 23:59 one minute is left for both tasks. The sum covers both counters, as neither may
        // have gone up.
        QCOMPARE(control.emailRequests + control.publishRequests, 0);
    }

    void pcSettingsStoreOnOkOnly()
    {
        control.settings.logInterval = 15;
        control.settings.fileFormat = 2;
        control.settings.fileHour = 6;
        control.settings.logFolder = QStringLiteral("/var/log/vireloom");
        {
            // This first dialog is changed and then rejected. Its block ends before the second one
            // opens, so the two never share the settings.
            DlgPcSettings dialog(control, prompts);
            QCOMPARE(child<QSpinBox>(dialog, "intervalSpinBox")->value(), 15);
            // Format 2 is the tab button; the comma button is stored as 1 further down.
            QVERIFY(child<QRadioButton>(dialog, "tabRadioButton")->isChecked());
            // The position in the list is the hour itself: 6 shows "6:00 (AM)" and 13 shows "13:00
            // (1 PM)".
            QCOMPARE(child<QComboBox>(dialog, "hourComboBox")->currentText(), QStringLiteral("6:00 (AM)"));
            child<QSpinBox>(dialog, "intervalSpinBox")->setValue(30);
            dialog.reject();
        }
        // The new interval of 30 must not have been stored.
        QCOMPARE(control.stores, 0);

        DlgPcSettings dialog(control, prompts);
        child<QCheckBox>(dialog, "logCheckBox")->setChecked(true);
        // One above the limit: the spin box holds the value at 60, and 60 is what is stored below.
        child<QSpinBox>(dialog, "intervalSpinBox")->setValue(61);
        child<QRadioButton>(dialog, "commaRadioButton")->setChecked(true);
        child<QComboBox>(dialog, "hourComboBox")->setCurrentIndex(13);
        QCOMPARE(child<QComboBox>(dialog, "hourComboBox")->currentText(), QStringLiteral("13:00 (1 PM)"));
        child<QCheckBox>(dialog, "dailyFileCheckBox")->setChecked(true);
        // An empty answer stands for a folder choice that was given up, so the old folder has to
        // stay in the field.
        prompts.folders = {QString()};
        child<QPushButton>(dialog, "browseButton")->click();
        QCOMPARE(child<QLineEdit>(dialog, "folderEdit")->text(), QStringLiteral("/var/log/vireloom"));
        prompts.folders = {QStringLiteral("/srv/logs")};
        child<QPushButton>(dialog, "browseButton")->click();
        // Only now do the changes reach the settings; until here they were in the widgets alone.
        dialog.accept();
        QCOMPARE(control.settings.dataLog, true);
        QCOMPARE(control.settings.logInterval, 60);
        QCOMPARE(control.settings.fileFormat, 1);
        QCOMPARE(control.settings.fileHour, 13);
        QCOMPARE(control.settings.dailyFile, true);
        QCOMPARE(control.settings.logFolder, QStringLiteral("/srv/logs"));
    }

    void emailNowChecksTheSettingsFirst()
    {
        control.settings.periodicEmail = true;
        DlgPcSettings dialog(control, prompts);
        auto* emailNow = child<QPushButton>(dialog, "emailNowButton");
        // Neither recipients nor a server are set. The recipients are checked first, so only that
        // message appears.
        emailNow->click();
        // Changed behind the open dialog. The next click gets past the first check, so the button
        // reads the current settings and not a copy from when the dialog opened.
        control.settings.mail.mailingList = QStringLiteral("a@x.example");
        emailNow->click();
        // Each recorded message is the caption, a bar and the text.
        QCOMPARE(prompts.messages,
                 (QStringList{QStringLiteral("Vireloom - Send e-mail|The mailing list is empty...\r\n\r\nPlease specify e-mail recipients (click \"Configure\")."),
                              QStringLiteral("Vireloom - Send e-mail|The SMTP server is not specified...\r\n\r\nPlease specify the SMTP server (click \"Configure\").")}));
        QCOMPARE(control.emailRequests, 0);

        // A mail program makes the SMTP server unnecessary: the server is still empty, yet this
        // click sends the request without a message.
        control.settings.mail.useMailProgram = true;
        emailNow->click();
        QCOMPARE(control.emailRequests, 1);
        QCOMPARE(prompts.messages.size(), 2);

        // A result of 0 means that the request failed, and the error text is added at the end of
        // the message.
        control.emailResult = 0;
        control.emailError = QStringLiteral("busy");
        emailNow->click();
        QCOMPARE(prompts.messages.last(),
                 QStringLiteral("Vireloom - Send e-mail|Cannot send e-mail.\r\n\r\nPlease check the settings (click \"Configure\").\r\n\r\nbusy"));
    }

    void publishNowRaisesTheRequest()
    {
        // The publish button is disabled while this switch is off, and a click on a disabled
        // button does nothing.
        control.settings.periodicWeb = true;
        DlgPcSettings dialog(control, prompts);
        child<QPushButton>(dialog, "publishNowButton")->click();
        QCOMPARE(control.publishRequests, 1);
        QVERIFY(prompts.messages.isEmpty());
    }

    void emailOptionsReplaceAnUnofferedPeriodAndRoundTrip()
    {
        // The list does not offer 5 hours, so the dialog falls back to 24.
        control.settings.emailPeriod = 5;
        control.settings.mail.mailingList = QStringLiteral("Plant Manager <pm@x.example>\nb@x.example");
        control.settings.mail.server = QStringLiteral("127.0.0.1:2525");
        {
            DlgEmailOptions dialog(control);
            dialog.show();
            // The values arrive only after the dialog is shown, so the comparison is repeated
            // while events are handled.
            QTRY_COMPARE(child<QComboBox>(dialog, "periodComboBox")->currentText(), QStringLiteral("24"));
            QCOMPARE(child<QPlainTextEdit>(dialog, "mailingListEdit")->toPlainText(), control.settings.mail.mailingList);
            dialog.reject();
        }
        // The replaced period is stored even though the dialog was rejected: it is written while
        // loading, not on OK.
        QCOMPARE(control.settings.emailPeriod, 24);

        DlgEmailOptions dialog(control);
        dialog.show();
        QTRY_COMPARE(child<QLineEdit>(dialog, "serverEdit")->text(), QStringLiteral("127.0.0.1:2525"));
        // The first entry is 1 hour, so the unit has to change to the singular.
        child<QComboBox>(dialog, "periodComboBox")->setCurrentIndex(0);
        QCOMPARE(child<QLabel>(dialog, "unitLabel")->text(), QStringLiteral("hour."));
        // Switches between the two ways of sending: the server and sender fields are disabled and
        // the mail program field is enabled.
        child<QCheckBox>(dialog, "useMapiCheckBox")->setChecked(true);
        QVERIFY(!child<QLineEdit>(dialog, "serverEdit")->isEnabled());
        QVERIFY(!child<QLineEdit>(dialog, "senderEdit")->isEnabled());
        QVERIFY(child<QLineEdit>(dialog, "mailProgramEdit")->isEnabled());
        child<QLineEdit>(dialog, "mailProgramEdit")->setText(QStringLiteral("/usr/bin/msmtp"));
        child<QCheckBox>(dialog, "attachCheckBox")->setChecked(true);
        dialog.accept();
        QCOMPARE(control.settings.emailPeriod, 1);
        QCOMPARE(control.settings.mail.useMailProgram, true);
        QCOMPARE(control.settings.mail.attachLogFile, true);
        QCOMPARE(control.settings.mail.mailProgram, QStringLiteral("/usr/bin/msmtp"));
        // The server field was disabled when OK was pressed, but its value is still kept.
        QCOMPARE(control.settings.mail.server, QStringLiteral("127.0.0.1:2525"));
    }

    void webOptionsRoundTripWithAMaskedPassword()
    {
        control.settings.webPeriod = 7;
        control.settings.web.publishRemote = true;
        control.settings.web.password = QStringLiteral("s3cret");
        control.settings.web.html = true;
        DlgWebOptions dialog(control, prompts);
        dialog.show();
        QTRY_COMPARE(child<QComboBox>(dialog, "periodComboBox")->currentText(), QStringLiteral("24"));
        // Checked before OK, because here too the replaced period is stored while loading.
        QCOMPARE(control.settings.webPeriod, 24);
        auto* password = child<QLineEdit>(dialog, "passwordEdit");
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        // The field holds the real password and only its display is masked, so OK can store it
        // again unchanged.
        QCOMPARE(password->text(), QStringLiteral("s3cret"));
        QVERIFY(password->isEnabled());
        // Local publishing is off, so its file field is disabled while the remote fields are
        // enabled.
        QVERIFY(!child<QLineEdit>(dialog, "localFileEdit")->isEnabled());
        child<QComboBox>(dialog, "periodComboBox")->setCurrentIndex(0);
        QCOMPARE(child<QLabel>(dialog, "unitLabel")->text(), QStringLiteral("hour"));

        // The period serves both targets: it is disabled only while both are off, and the local
        // switch alone enables it again.
        child<QCheckBox>(dialog, "remoteCheckBox")->setChecked(false);
        QVERIFY(!child<QComboBox>(dialog, "periodComboBox")->isEnabled());
        QVERIFY(!child<QLineEdit>(dialog, "serverEdit")->isEnabled());
        child<QCheckBox>(dialog, "localCheckBox")->setChecked(true);
        QVERIFY(child<QComboBox>(dialog, "periodComboBox")->isEnabled());

        // One answer is used for each click: the empty one leaves the field as it was, the second
        // fills it.
        prompts.files = {QString(), QStringLiteral("/srv/www/status.htm")};
        child<QPushButton>(dialog, "browseButton")->click();
        QCOMPARE(child<QLineEdit>(dialog, "localFileEdit")->text(), QString());
        child<QPushButton>(dialog, "browseButton")->click();
        // The recorded entry is the title, a bar and the file filter.
        QVERIFY(prompts.fileTitles.first().startsWith(QStringLiteral("Vireloom - Select a local web page|HTML files")));
        child<QRadioButton>(dialog, "textRadioButton")->setChecked(true);
        // The spaces around the address are removed when it is stored.
        child<QLineEdit>(dialog, "serverEdit")->setText(QStringLiteral(" ftp.example:2121 "));
        dialog.accept();
        QCOMPARE(control.settings.webPeriod, 1);
        QCOMPARE(control.settings.web.html, false);
        QCOMPARE(control.settings.web.publishLocal, true);
        QCOMPARE(control.settings.web.publishRemote, false);
        QCOMPARE(control.settings.web.localPath, QStringLiteral("/srv/www/status.htm"));
        QCOMPARE(control.settings.web.server, QStringLiteral("ftp.example:2121"));
        // Remote publishing is off by now, but its password is kept for when it is switched on
        // again.
        QCOMPARE(control.settings.web.password, QStringLiteral("s3cret"));
    }

    void okBeforeTheValuesArrivedKeepsThem()
    {
        control.settings.mail.mailingList = QStringLiteral("a@x.example");
        DlgEmailOptions dialog(control);
        // The dialog was never shown, so its fields are still empty. Storing them would wipe the
        // recipients, so OK must leave the settings alone here.
        dialog.accept();
        QCOMPARE(control.settings.mail.mailingList, QStringLiteral("a@x.example"));
    }
};

QTEST_MAIN(TestPcSettingsDialogs)
#include "test_pc_settings_dialogs.moc"
