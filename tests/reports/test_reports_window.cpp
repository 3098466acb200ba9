// The reports window: which file each tab shows, when it asks, and that it never writes a log.
#include "core/reports/reportnetwork.h"
#include "recordingeventlog.h"
#include "reports/dlgreports.h"
#include "reports/reportsservices.h"
#include "reports/systemreportrunner.h"
#include "scriptedprompts.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

using namespace vireloom;
using namespace vireloom::test;

namespace {

// Services whose answers a test sets through the public fields. Each generated file holds a
// running number, so the text in the window tells which generation it came from, and the counter
// shows whether a report was generated at all.
class FakeReportsServices : public ReportsServices {
public:
    QString eventLog;
    bool folderChosen = true;
    QString dataLog;
    int reports = 0;

    // The markup is deliberate: the window must show it literally, which the plain text format of
    // its label ensures.
    QString pcAddressText() override { return QStringLiteral("This PC : 127.0.0.1 (<b>bench</b>)"); }
    bool eventLogPath(QWidget*, QString& path) override
    {
        path = eventLog;
        return folderChosen;
    }
    QString todaysDataLogFileName() const override { return dataLog; }
    void generateReport(QWidget*, const QString& path) override
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("Report " + QByteArray::number(++reports) + "\n");
    }
};

/// One controller that answers, unless the list is empty.
class OneControllerNetwork : public ReportNetwork {
public:
    int controllers = 1;
    void refreshAll() override {}
    int controllerCount() const override { return controllers; }
    bool grantReadAccess(int) override { return true; }
    // Only the name is filled in; the other fields keep their defaults, which is enough for a
    // report to be written.
    ReportController describeController(int) override
    {
        ReportController controller;
        controller.name = QStringLiteral("GH1");
        return controller;
    }
    QString pcAddressText() override { return QStringLiteral("This PC : 127.0.0.1"); }
};

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// Drives the real window through its tabs and reload button, with the services and prompts
// replaced by members that the tests script beforehand and inspect afterwards. The tabs are 0 for
// the system report, 1 for the event log and 2 for the data log.
class TestReportsWindow : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    FakeReportsServices services;
    ScriptedPrompts prompts;

    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    static QTabBar* tabs(DlgReports& window) { return window.findChild<QTabBar*>(QStringLiteral("reportTabBar")); }

private slots:
    // Runs before each test function and resets the answers and counters. The folder is shared by
    // all tests and is not emptied: today's data log is only named here, and tests that need it
    // missing must run before theDataLogTabReadsTodaysFileOrAnotherOne, which creates it.
    void init()
    {
        services = FakeReportsServices();
        prompts = ScriptedPrompts();
        services.eventLog = path("VireloomEvents.log");
        writeFile(services.eventLog, "\r\nMonday, March 06, 2006 14:30 Vireloom started.");
        services.dataLog = path("VireloomLog_today.txt");
    }

    void opensOnTheEventLog()
    {
        DlgReports window(services, prompts);
        window.show();
        // The text is awaited because it need not be there as soon as show() returns. The view
        // reports line ends as "\n", and the last line, which has none in the file, gains one.
        QTRY_COMPARE(window.viewText(), QStringLiteral("\nMonday, March 06, 2006 14:30 Vireloom started.\n"));
        QCOMPARE(tabs(window)->currentIndex(), 1);
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("pcLineLabel"))->textFormat(), Qt::PlainText);
    }

    void anUnreadableEventLogDeclinedLeavesAnEmptyView()
    {
        // No test creates this file, so opening it fails and the window has to ask.
        services.eventLog = path("missing.log");
        DlgReports window(services, prompts);
        window.show();
        QTRY_COMPARE(prompts.questions.size(), 1);
        // The scripted prompts record a question as its title and text joined by "|".
        QVERIFY(prompts.questions.first().startsWith(QStringLiteral("Vireloom -- Error|Cannot open the event log file.")));
        QCOMPARE(tabs(window)->currentIndex(), 1);
        QCOMPARE(window.viewText(), QString());
    }

    void theSystemReportIsAskedForOnceAndGeneratedIntoANewFile()
    {
        DlgReports window(services, prompts);
        window.show();
        // Wait for the event log to be shown first, so that the start of the window cannot mix
        // with the tab changes below.
        QTRY_VERIFY(!window.viewText().isEmpty());
        prompts.files = {path("report.txt")};
        tabs(window)->setCurrentIndex(0);
        // The tab change does its work before it returns, so the results are compared without
        // waiting.
        QCOMPARE(services.reports, 1);
        // The chosen file does not exist yet, so there is nothing to ask about opening or
        // overwriting.
        QCOMPARE(prompts.readOverwriteCalls, 0);
        QCOMPARE(window.viewText(), QStringLiteral("Report 1\n"));

        tabs(window)->setCurrentIndex(2); // no data log today: declined, snaps back
        QCOMPARE(tabs(window)->currentIndex(), 0);
        QCOMPARE(window.viewText(), QStringLiteral("Report 1\n"));
        // Leaving the tab and coming back shows the same file again: the count of file dialogs
        // stays at one.
        tabs(window)->setCurrentIndex(1);
        tabs(window)->setCurrentIndex(0);
        QCOMPARE(prompts.fileTitles.size(), 1);
        QCOMPARE(window.viewText(), QStringLiteral("Report 1\n"));

        // Once the file is gone the window has to ask again. The empty name stands for a cancelled
        // dialog, which returns to the tab shown before.
        QFile::remove(path("report.txt"));
        tabs(window)->setCurrentIndex(1);
        prompts.files = {QString()};
        tabs(window)->setCurrentIndex(0);
        QCOMPARE(prompts.fileTitles.size(), 2);
        QCOMPARE(tabs(window)->currentIndex(), 1);
    }

    void anExistingReportIsOpenedOverwrittenOrLeft()
    {
        writeFile(path("old.txt"), "Old report\n");
        DlgReports window(services, prompts);
        window.show();
        QTRY_VERIFY(!window.viewText().isEmpty());
        tabs(window)->setCurrentIndex(0);
        QCOMPARE(tabs(window)->currentIndex(), 1); // cancelled file dialog

        // Three rounds on the same file: Open shows the old text, Overwrite generates the first
        // report, and Cancel leaves the view as it was. The counter at the end is still 1, so
        // neither Open nor Cancel generated anything.
        prompts.files = {path("old.txt"), path("old.txt"), path("old.txt")};
        prompts.readOverwriteAnswers = {TaskPrompts::Open, TaskPrompts::Overwrite, TaskPrompts::Cancel};
        tabs(window)->setCurrentIndex(0);
        QCOMPARE(window.viewText(), QStringLiteral("Old report\n"));
        window.findChild<QPushButton*>(QStringLiteral("reloadButton"))->click();
        QCOMPARE(window.viewText(), QStringLiteral("Report 1\n"));
        window.findChild<QPushButton*>(QStringLiteral("reloadButton"))->click();
        QCOMPARE(window.viewText(), QStringLiteral("Report 1\n"));
        QCOMPARE(services.reports, 1);
    }

    void theDataLogTabReadsTodaysFileOrAnotherOne()
    {
        writeFile(path("other.txt"), "(no alarm), GH1\n");
        DlgReports window(services, prompts);
        window.show();
        QTRY_VERIFY(!window.viewText().isEmpty());
        // Answering yes to the question about the missing log leads to the file dialog, which
        // returns other.txt.
        prompts.yesNoAnswers = {true};
        prompts.files = {path("other.txt")};
        tabs(window)->setCurrentIndex(2);
        QCOMPARE(window.viewText(), QStringLiteral("(no alarm), GH1\n"));
        QVERIFY(prompts.questions.last().contains(QStringLiteral("Cannot open the current data log file.  Enable PC data logging")));

        // Reloading tries today's file first, so it now replaces the other file that was chosen
        // before.
        writeFile(services.dataLog, "today\n");
        window.findChild<QPushButton*>(QStringLiteral("reloadButton"))->click();
        QCOMPARE(window.viewText(), QStringLiteral("today\n"));
    }

    void generatingAReportAsksForAFileAndLogsTheResult()
    {
        OneControllerNetwork network;
        RecordingEventLog eventLog;
        SystemReportRunner runner(network, prompts, eventLog);
        QString chosen;
        // A cancelled dialog returns 0 and leaves no line in the event log.
        prompts.files = {QString()};
        QCOMPARE(runner.GenerateReport(nullptr, chosen), 0);
        QVERIFY(eventLog.lines.isEmpty());

        prompts.files = {path("chosen.txt")};
        QCOMPARE(runner.GenerateReport(nullptr, chosen), 1);
        QCOMPARE(chosen, path("chosen.txt"));
        QVERIFY(prompts.fileTitles.last().startsWith(QStringLiteral("Vireloom - Generate report|")));
        QCOMPARE(eventLog.lines, QStringList{QStringLiteral("Report generated successfully...")});

        // A path passed in is the one used. Its folder does not exist, so the file cannot be
        // opened.
        QString unopenable = path("no/such/folder.txt");
        QCOMPARE(runner.GenerateReport(nullptr, unopenable), 0);
        QCOMPARE(prompts.messages.last(), QStringLiteral("Vireloom : error|Cannot open report file."));
        // On Linux this device opens normally but fails each write for lack of space, which
        // separates the write error from the open error.
        QString full = QStringLiteral("/dev/full");
        QCOMPARE(runner.GenerateReport(nullptr, full), 0);
        QCOMPARE(prompts.messages.last(), QStringLiteral("Vireloom : error|Cannot write report file."));
        network.controllers = 0;
        QCOMPARE(runner.GenerateReport(nullptr, chosen), 0);
        // Still the one line from the successful run: none of the failures logged anything.
        QCOMPARE(eventLog.lines.size(), 1);
    }

    void minimizingCloses()
    {
        DlgReports window(services, prompts);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The window has to be on screen before it is minimized; the closing follows through the
        // event loop and is therefore awaited.
        window.setWindowState(Qt::WindowMinimized);
        QTRY_VERIFY(!window.isVisible());
    }
};

// The tests create widgets, so this needs the variant of the macro that sets up a full
// application.
QTEST_MAIN(TestReportsWindow)
#include "test_reports_window.moc"
