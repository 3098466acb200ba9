// The clock panel and the program execution switch as any host dialog holds them: each host's
// table says how a failing step is told (a message box, an event-log line, or nothing), and a host
// that reads the program flags itself shows them without a request of the switch's own.
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "controller/controllerclockpanel.h"
#include "controller/dialogfailurereporter.h"
#include "controller/programexecutionswitch.h"
#include "controller/udpdialogtransport.h"
#include "controllerbench.h"
#include "core/time/systemclock.h"
#include "widgets/messagebox.h"

using namespace vireloom;
using Road = DialogFailureTable::Entry::Road;

using test::ControllerBench;

class TestClockPanelHosts : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        MessageBox::setTestMode(true);
        MessageBox::clearShown();
    }

    void cleanup() { MessageBox::setTestMode(false); }

    void aHostThatLogsFailuresShowsNoBox()
    {
        ControllerBench bench;
        QWidget host;
        DialogFailureTable table;
        table.Set(DialogFailure::ReadClockReply, {Road::EventLog, {}, QStringLiteral("clock unreadable")});
        table.Set(DialogFailure::WriteClockReply, {Road::EventLog, {}, QStringLiteral("clock refused")});
        QStringList logged;
        const DialogFailureReporter failures(&host, table, [&logged](const QString& text) { logged.append(text); });
        UdpDialogTransport transport(bench.address());
        const SystemClock pc;
        ControllerClockPanel panel(transport, failures, pc, &host);

        bench.setFaults(ControllerBench::answered(8, "<2024 3 5 3 14 7>"));
        QCOMPARE(panel.ReadRTC(), 0);
        bench.setFaults(ControllerBench::dropped(9)); // this host tells nothing of a lost write
        QCOMPARE(panel.WriteRTC(), 0);
        bench.setFaults(ControllerBench::answered(9, "<ERR>"));
        QCOMPARE(panel.WriteRTC(), 0);
        QCOMPARE(panel.ReadRTC(), 1);

        QCOMPARE(logged, (QStringList{QStringLiteral("clock unreadable"), QStringLiteral("clock refused")}));
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void aHostThatReadsTheFlagsItselfShowsThemWithoutARequest()
    {
        ControllerBench bench;
        QWidget host;
        const DialogFailureReporter failures(&host, DialogFailureTable{});
        UdpDialogTransport transport(bench.address());
        ProgramExecutionSwitch programSwitch(transport, failures, &host);
        programSwitch.SetAccessCheck([] { return true; });
        auto* run = programSwitch.findChild<QPushButton*>(QStringLiteral("runButton"));
        auto* stop = programSwitch.findChild<QPushButton*>(QStringLiteral("stopButton"));
        auto* peek = programSwitch.findChild<QPushButton*>(QStringLiteral("peekButton"));

        // Before any state is known neither button is down, and Peek waits.
        QVERIFY(!run->isChecked() && !stop->isChecked() && !peek->isEnabled());
        programSwitch.ShowProgramFlags(0x81);
        QVERIFY(run->isChecked());
        QVERIFY(peek->isEnabled());
        programSwitch.ShowProgramFlags(0x80);
        QVERIFY(stop->isChecked());
        QVERIFY(!peek->isEnabled());
        QVERIFY(bench.takeRequests().empty());

        // Peek asks the host; a host without a peek dialog keeps it disabled and says why.
        programSwitch.ShowProgramFlags(1);
        QSignalSpy asked(&programSwitch, &ProgramExecutionSwitch::peekRequested);
        peek->click();
        QCOMPARE(asked.count(), 1);
        programSwitch.SetPeekAvailable(false, QStringLiteral("no peek here"));
        QVERIFY(!peek->isEnabled());
        QCOMPARE(peek->toolTip(), QStringLiteral("no peek here"));

        // A failed exchange this host does not tell leaves no trace but the buttons as clicked.
        bench.setFaults(ControllerBench::dropped(32));
        stop->click();
        QVERIFY(stop->isChecked());
        QVERIFY(MessageBox::shown().isEmpty());
    }
};

QTEST_MAIN(TestClockPanelHosts)
#include "test_clock_panel_hosts.moc"
