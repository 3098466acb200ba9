// The controller configuration dialog against a simulated controller: the first read, the clock
// write, the program execution switch, the logging interval with its capacity text, the access
// check before every level-4 action, the openers of the other dialogs, and the dialog's message
// for every failing step, driven by the simulator's fault knobs.
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "controller/dlgconfigurecontroller.h"
#include "controllerbench.h"
#include "core/app/clock.h"
#include "core/logging/logcapacity.h"
#include "widgets/messagebox.h"

using namespace vireloom;
using test::ControllerBench;

namespace {

constexpr int kWaitMs = 10000;
const QString kCaption = QStringLiteral("Vireloom - Configure Controller");
const QString kPrefix = QStringLiteral("Cannot communicate with the controller.\r\n\r\n");

class FixedClock : public Clock {
public:
    explicit FixedClock(const QDateTime& time) : m_seconds(time.toSecsSinceEpoch()) {}
    std::int64_t now() const override { return m_seconds; }

private:
    std::int64_t m_seconds;
};

// What the dialog was asked of its services.
struct Asked {
    std::vector<int> accessMasks;
    std::vector<std::string> opened; ///< "peek", "program", "logging", each with the name and address
    bool allow = true;
};

ConfigureControllerServices servicesFor(Asked& asked, const Clock* pcClock = nullptr)
{
    ConfigureControllerServices services;
    services.pcClock = pcClock;
    services.checkAccess = [&asked](int mask) {
        asked.accessMasks.push_back(mask);
        return asked.allow;
    };
    return services;
}

ControllerDialogOpener recordingOpener(Asked& asked, const std::string& which)
{
    return [&asked, which](QWidget* parent, const std::string& name, const std::string& address) {
        QVERIFY(parent != nullptr);
        asked.opened.push_back(which + " " + name + " " + address);
    };
}

struct Opened {
    std::unique_ptr<DlgConfigureController> dialog;
    bool ready = false;    ///< the first read succeeded
    int endedWith = 0;     ///< the result when the first read ended it
};

Opened openDialog(ControllerBench& bench, ConfigureControllerServices services)
{
    Opened opened;
    opened.dialog = std::make_unique<DlgConfigureController>("North", bench.address(), std::move(services));
    QSignalSpy ready(opened.dialog.get(), &DlgConfigureController::firstReadFinished);
    QSignalSpy finished(opened.dialog.get(), &QDialog::finished);
    opened.dialog->show();
    (void)QTest::qWaitFor([&] { return ready.count() > 0 || finished.count() > 0; }, kWaitMs);
    opened.ready = ready.count() == 1;
    if (finished.count() == 1)
        opened.endedWith = finished.front().front().toInt();
    return opened;
}

template <typename Widget>
Widget* child(QWidget* dialog, const char* name)
{
    auto* widget = dialog->findChild<Widget*>(QString::fromLatin1(name));
    Q_ASSERT(widget);
    return widget;
}

void chooseInterval(QWidget* dialog, int index)
{
    auto* combo = child<QComboBox>(dialog, "intervalCombo");
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

QString capacityShown(QWidget* dialog)
{
    return child<QLabel>(dialog, "capacityText")->text();
}

QString capacityOf(int count, int hours)
{
    return FormatLogCapacity(count, hours).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QStringList boxTexts()
{
    QStringList texts;
    for (const MessageBox::Shown& shown : MessageBox::shown()) {
        if (shown.caption == kCaption && shown.icon == MessageBox::Icon::Warning)
            texts.append(shown.text);
        else
            texts.append(QStringLiteral("unexpected box: ") + shown.caption + QStringLiteral(" / ") + shown.text);
    }
    return texts;
}

void saveScreenshot(QWidget* widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("VIRELOOM_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QVERIFY(widget->grab().save(QDir(folder).filePath(name)));
}

using Requests = std::vector<std::string>;

// A fault of the simulator for one command: lost, cut short, or answered with another text.
enum Knob { Drop, Short, Replace };
// What the user does after the first read to reach the failing step.
enum Action { FirstRead, SetToPcTime, ClickStop, ChooseInterval };

sim::Faults faultFor(int command, int knob, int keep, const QString& replacement)
{
    sim::Faults faults;
    faults.command = command;
    if (knob == Drop)
        faults.drop = 1;
    else if (knob == Short) {
        faults.shortReply = 1;
        faults.shortKeep = keep;
    } else {
        faults.replace = 1;
        faults.replacement = replacement.toStdString();
    }
    return faults;
}

} // namespace

class TestConfigureController : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        MessageBox::setTestMode(true);
        MessageBox::clearShown();
    }

    void cleanup() { MessageBox::setTestMode(false); }

    void firstReadShowsClockProgramAndCapacity()
    {
        ControllerBench bench;
        Asked asked;
        Opened opened = openDialog(bench, servicesFor(asked));
        QVERIFY(opened.ready);
        QWidget* dialog = opened.dialog.get();
        QCOMPARE(bench.takeRequests(), (Requests{"<8>", "<32>", "<34>"}));
        QCOMPARE(bench.network().requestLog().malformedCount(), 0);

        QCOMPARE(dialog->windowTitle(), QStringLiteral("Vireloom Configure Controller"));
        QCOMPARE(child<QLabel>(dialog, "titleLabel")->text(),
                 QStringLiteral("Controller \"North\"  at IP address %1").arg(QString::fromStdString(bench.address())));
        // The pickers run on from the controller's 14:07:09; a tick may have passed.
        const QDateTime read(QDate(2024, 3, 5), QTime(14, 7, 9));
        const QDateTime shown = child<QDateTimeEdit>(dialog, "timeEdit")->dateTime();
        QVERIFY2(shown >= read && shown <= read.addSecs(2), qPrintable(shown.toString()));
        QCOMPARE(child<QDateTimeEdit>(dialog, "dateEdit")->date(), QDate(2024, 3, 5));
        QVERIFY(child<QPushButton>(dialog, "runButton")->isChecked());
        QVERIFY(!child<QPushButton>(dialog, "stopButton")->isChecked());
        QCOMPARE(child<QComboBox>(dialog, "intervalCombo")->currentText(), QStringLiteral(" 5 min"));
        // Three variables in 11-byte records over the default area, every 5 minutes.
        QCOMPARE(capacityShown(dialog), capacityOf(3, LogHours(1, 3, 0x400, 0x10000)));
        QVERIFY(asked.accessMasks.empty()); // reading needs no level-4 access

        // Until the other dialogs exist their buttons stay disabled and say why.
        for (const char* name : {"peekButton", "programAdvancedButton", "loggingAdvancedButton"}) {
            QVERIFY2(!child<QPushButton>(dialog, name)->isEnabled(), name);
            QVERIFY2(child<QPushButton>(dialog, name)->toolTip().contains(QStringLiteral("not available")), name);
        }
        QVERIFY(MessageBox::shown().isEmpty());
        saveScreenshot(dialog, QStringLiteral("configure-controller.png"));
    }

    void setToPcTimeWritesThePcsClock()
    {
        ControllerBench bench;
        Asked asked;
        const FixedClock pc(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
        bench.setClock(std::chrono::sys_days{std::chrono::year(2023) / 12 / 31} + std::chrono::hours(8));
        Opened opened = openDialog(bench, servicesFor(asked, &pc));
        QVERIFY(opened.ready);
        bench.takeRequests();

        child<QPushButton>(opened.dialog.get(), "setToPcTimeButton")->click();
        QCOMPARE(bench.takeRequests(), (Requests{"<9 24 3 5 3 14 7 9 >"}));
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(bench.network().requestLog().malformedCount(), 0);
        // The controller now keeps the PC's time, and the dialog reads it back as written.
        QCOMPARE(opened.dialog->ReadRTC(), 1);
        QCOMPARE(child<QDateTimeEdit>(opened.dialog.get(), "timeEdit")->dateTime(),
                 QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    }

    void unansweredClockWriteKeepsThePcsTimeTicking()
    {
        ControllerBench bench;
        Asked asked;
        const FixedClock pc(QDateTime(QDate(2024, 6, 1), QTime(9, 0, 0)));
        Opened opened = openDialog(bench, servicesFor(asked, &pc));
        QVERIFY(opened.ready);
        bench.setFaults(faultFor(9, Drop, 0, {}));

        child<QPushButton>(opened.dialog.get(), "setToPcTimeButton")->click();
        QCOMPARE(boxTexts(), QStringList{kPrefix + QStringLiteral("(write RTC 1)")});
        auto* time = child<QDateTimeEdit>(opened.dialog.get(), "timeEdit");
        QVERIFY(time->dateTime() >= QDateTime(QDate(2024, 6, 1), QTime(9, 0, 0)));
        QTRY_VERIFY_WITH_TIMEOUT(time->dateTime() >= QDateTime(QDate(2024, 6, 1), QTime(9, 0, 1)), kWaitMs);
        QVERIFY(opened.dialog->isVisible());
    }

    void theClockRunsOverMidnightAndTheYearsEnd()
    {
        ControllerBench bench;
        Asked asked;
        bench.setClock(std::chrono::sys_days{std::chrono::year(2024) / 12 / 31} + std::chrono::hours(23)
                       + std::chrono::minutes(59) + std::chrono::seconds(59));
        Opened opened = openDialog(bench, servicesFor(asked));
        QVERIFY(opened.ready);
        auto* date = child<QDateTimeEdit>(opened.dialog.get(), "dateEdit");
        auto* time = child<QDateTimeEdit>(opened.dialog.get(), "timeEdit");
        QTRY_COMPARE_WITH_TIMEOUT(date->date(), QDate(2025, 1, 1), kWaitMs);
        QCOMPARE(time->date(), QDate(2025, 1, 1));
        QVERIFY(time->time() < QTime(0, 0, 5));
        // The user's own edit of the date picker is never sent, and the next tick takes it back.
        date->setDate(QDate(2030, 7, 7));
        QTRY_COMPARE_WITH_TIMEOUT(date->date(), QDate(2025, 1, 1), kWaitMs);
        QCOMPARE(bench.takeRequests(), (Requests{"<8>", "<32>", "<34>"}));
    }

    void theSwitchWritesOnlyWhenTheStateDiffers()
    {
        ControllerBench bench;
        Asked asked;
        ConfigureControllerServices services = servicesFor(asked);
        services.openPeek = recordingOpener(asked, "peek");
        Opened opened = openDialog(bench, services);
        QVERIFY(opened.ready);
        QWidget* dialog = opened.dialog.get();
        auto* stop = child<QPushButton>(dialog, "stopButton");
        auto* run = child<QPushButton>(dialog, "runButton");
        auto* peek = child<QPushButton>(dialog, "peekButton");
        QVERIFY(peek->isEnabled());
        peek->click();
        QCOMPARE(asked.opened, (std::vector<std::string>{"peek North " + bench.address()}));
        bench.takeRequests();

        stop->click();
        QCOMPARE(bench.takeRequests(), (Requests{"<32>", "<33 0>"}));
        QVERIFY(!peek->isEnabled());
        QVERIFY(!bench.withController([](sim::ControllerState& state) { return state.runtime.loaded && (state.programFlags & 1); }));

        // Bits above bit 0 travel back unchanged: 80 hexadecimal with Run wanted is 129.
        bench.withController([](sim::ControllerState& state) { state.programFlags = 0x80; });
        run->click();
        QCOMPARE(bench.takeRequests(), (Requests{"<32>", "<33 129>"}));
        QVERIFY(peek->isEnabled());
        QVERIFY(bench.withController([](sim::ControllerState& state) { return (state.programFlags & 1) != 0; }));

        // Already running: only asked, nothing written.
        run->click();
        QCOMPARE(bench.takeRequests(), (Requests{"<32>"}));
        QVERIFY(run->isChecked());
        QCOMPARE(asked.accessMasks, (std::vector<int>{4, 4, 4}));

        // Peek follows the click, not the reply: with no answer it stays as the user set it.
        bench.setFaults(faultFor(32, Drop, 0, {}));
        stop->click();
        QVERIFY(stop->isChecked());
        QVERIFY(!peek->isEnabled());
        QCOMPARE(boxTexts(), QStringList{kPrefix + QStringLiteral("(read code options 1)")});
        QCOMPARE(bench.network().requestLog().malformedCount(), 0);
    }

    void aControllerThatIgnoresStopIsShownAsTheUserSetIt()
    {
        ControllerBench bench;
        Asked asked;
        Opened opened = openDialog(bench, servicesFor(asked));
        QVERIFY(opened.ready);
        sim::Faults ignore;
        ignore.ignoreStop = sim::Faults::kAlways;
        bench.setFaults(ignore);
        bench.takeRequests();
        child<QPushButton>(opened.dialog.get(), "stopButton")->click();
        QCOMPARE(bench.takeRequests(), (Requests{"<32>", "<33 0>"}));
        QVERIFY(MessageBox::shown().isEmpty());
        // The next read tells the truth: it still runs.
        QCOMPARE(opened.dialog->ReadProgramState(), 1);
        QVERIFY(child<QPushButton>(opened.dialog.get(), "runButton")->isChecked());
    }

    void failureTags_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("knob");
        QTest::addColumn<int>("keep");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QStringList>("requests"); // sent from the faulty step on

        const QString none;
        auto row = [](const char* name, Action action, int command, Knob knob, int keep, const QString& replacement,
                      const char* tag, std::initializer_list<const char*> requests) {
            QStringList starts;
            for (const char* request : requests)
                starts.append(QString::fromLatin1(request));
            QTest::newRow(name) << int(action) << command << int(knob) << keep << replacement
                                << QString::fromLatin1(tag) << starts;
        };
        row("clock read unanswered", FirstRead, 8, Drop, 0, none, "(read RTC)", {"<8>"});
        row("clock read of six numbers", FirstRead, 8, Short, 6, none, "(read code info)", {"<8>"});
        row("clock read of eight numbers", FirstRead, 8, Replace, 0, QStringLiteral("<2024 3 5 3 14 7 9 0>"),
            "(read code info)", {"<8>"});
        row("program state unanswered", FirstRead, 32, Drop, 0, none, "(read code block)", {"<8>", "<32>"});
        row("program state of one number", FirstRead, 32, Short, 1, none, "(read code options)", {"<8>", "<32>"});
        row("log state unanswered", FirstRead, 34, Drop, 0, none, "(read log options 3)", {"<8>", "<32>", "<34>"});
        row("log state of one number", FirstRead, 34, Short, 1, none, "(read log options 4)",
            {"<8>", "<32>", "<34>"});
        row("clock write unanswered", SetToPcTime, 9, Drop, 0, none, "(write RTC 1)", {"<9"});
        row("clock write refused", SetToPcTime, 9, Replace, 0, QStringLiteral("<ERR>"), "(write RTC 2)", {"<9"});
        row("switch read unanswered", ClickStop, 32, Drop, 0, none, "(read code options 1)", {"<32>"});
        row("switch read without a number", ClickStop, 32, Replace, 0, QStringLiteral("<>"), "(read code options 2)",
            {"<32>"});
        row("switch write unanswered", ClickStop, 33, Drop, 0, none, "(write code options 1)", {"<32>", "<33 0>"});
        row("switch write answered in lower case", ClickStop, 33, Replace, 0, QStringLiteral("<ok>"),
            "(write code options 2)", {"<32>", "<33 0>"});
        row("interval read unanswered", ChooseInterval, 34, Drop, 0, none, "(read log options 1)", {"<34>"});
        row("interval read without a number", ChooseInterval, 34, Replace, 0, QStringLiteral("<OK>"),
            "(read log options 2)", {"<34>"});
        row("interval write unanswered", ChooseInterval, 35, Drop, 0, none, "(write log options 1)", {"<34>", "<35 6>"});
        row("interval write refused", ChooseInterval, 35, Replace, 0, QStringLiteral("<ERR>"), "(write log options 2)",
            {"<34>", "<35 6>"});
    }

    void failureTags()
    {
        QFETCH(int, action);
        QFETCH(int, command);
        QFETCH(int, knob);
        QFETCH(int, keep);
        QFETCH(QString, replacement);
        QFETCH(QString, tag);
        QFETCH(QStringList, requests);

        ControllerBench bench;
        Asked asked;
        const sim::Faults fault = faultFor(command, knob, keep, replacement);
        if (action == FirstRead)
            bench.setFaults(fault);
        Opened opened = openDialog(bench, servicesFor(asked));
        QWidget* dialog = opened.dialog.get();
        if (action == FirstRead) {
            // One message, the dialog ends with -1, and the later reads are not tried.
            QVERIFY(!opened.ready);
            QCOMPARE(opened.endedWith, -1);
        } else {
            QVERIFY(opened.ready);
            bench.takeRequests();
            bench.setFaults(fault);
            if (action == SetToPcTime)
                child<QPushButton>(dialog, "setToPcTimeButton")->click();
            else if (action == ClickStop)
                child<QPushButton>(dialog, "stopButton")->click();
            else
                chooseInterval(dialog, 6);
            QVERIFY(dialog->isVisible());
        }
        QCOMPARE(boxTexts(), QStringList{kPrefix + tag});
        const Requests sent = bench.takeRequests();
        QCOMPARE(int(sent.size()), int(requests.size()));
        for (int i = 0; i < requests.size(); ++i)
            QVERIFY2(QString::fromStdString(sent[size_t(i)]).startsWith(requests.at(i)), sent[size_t(i)].c_str());
    }

    void theIntervalIsWrittenOnlyWhenItChanges()
    {
        ControllerBench bench;
        Asked asked;
        Opened opened = openDialog(bench, servicesFor(asked));
        QVERIFY(opened.ready);
        QWidget* dialog = opened.dialog.get();
        const QString asRead = capacityShown(dialog);
        bench.takeRequests();

        chooseInterval(dialog, 1); // the controller's own
        QCOMPARE(bench.takeRequests(), (Requests{"<34>"}));
        QCOMPARE(capacityShown(dialog), asRead);

        chooseInterval(dialog, 6);
        QCOMPARE(bench.takeRequests(), (Requests{"<34>", "<35 6>"}));
        QCOMPARE(capacityShown(dialog), capacityOf(3, LogHours(6, 3, 0x400, 0x10000)));
        QCOMPARE(bench.withController([](sim::ControllerState& state) { return state.logInterval; }), 6);

        chooseInterval(dialog, 0);
        QCOMPARE(bench.takeRequests(), (Requests{"<34>", "<35 0>"}));
        QCOMPARE(capacityShown(dialog), QStringLiteral("not logging..."));
        QCOMPARE(asked.accessMasks, (std::vector<int>{4, 4, 4}));
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(bench.network().requestLog().malformedCount(), 0);
    }

    void intervalChangeKeepsTheFlagBitsAndRecomputesFromItsReply_data()
    {
        QTest::addColumn<QString>("reply");   // the controller's answer to the interval path's 34
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("capacity"); // empty: unchanged

        QTest::newRow("0x83 to 30 min") << QStringLiteral("<83 4 400 10000 400>") << 5 << QStringLiteral("<35 133>")
                                        << capacityOf(4, LogHours(5, 4, 0x400, 0x10000));
        QTest::newRow("300 variables, no limit here") << QStringLiteral("<1 12C 400 10000 400>") << 6
                                                      << QStringLiteral("<35 6>")
                                                      << capacityOf(300, LogHours(6, 300, 0x400, 0x10000));
        QTest::newRow("without the log area") << QStringLiteral("<1 4 400>") << 6 << QStringLiteral("<35 6>")
                                              << QString();
        QTest::newRow("one number") << QStringLiteral("<1>") << 6 << QStringLiteral("<35 6>") << QString();
        QTest::newRow("hostile geometry") << QStringLiteral("<F1 FFFFFFFFFFFFFFFFFFFF 0 FFFFFFFFFFFFFFFFFFFF>") << 7
                                          << QStringLiteral("<35 247>")
                                          << capacityOf(std::numeric_limits<int>::max(),
                                                        LogHours(7, std::numeric_limits<int>::max(), 0,
                                                                 std::numeric_limits<int64_t>::max()));
    }

    void intervalChangeKeepsTheFlagBitsAndRecomputesFromItsReply()
    {
        QFETCH(QString, reply);
        QFETCH(int, index);
        QFETCH(QString, written);
        QFETCH(QString, capacity);
        ControllerBench bench;
        Asked asked;
        Opened opened = openDialog(bench, servicesFor(asked));
        QVERIFY(opened.ready);
        QWidget* dialog = opened.dialog.get();
        const QString asRead = capacityShown(dialog);
        bench.takeRequests();
        bench.setFaults(faultFor(34, Replace, 0, reply));

        chooseInterval(dialog, index);
        QCOMPARE(bench.takeRequests(), (Requests{"<34>", written.toStdString()}));
        QCOMPARE(capacityShown(dialog), capacity.isEmpty() ? asRead : capacity);
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void theReadLimitsTheVariablesTo256()
    {
        ControllerBench bench;
        Asked asked;
        sim::Faults fault = faultFor(34, Replace, 0, QStringLiteral("<1 12C 400 10000 400>"));
        fault.replace = sim::Faults::kAlways;
        bench.setFaults(fault);
        Opened opened = openDialog(bench, servicesFor(asked));
        QVERIFY(opened.ready);
        QCOMPARE(capacityShown(opened.dialog.get()), capacityOf(256, LogHours(1, 256, 0x400, 0x10000)));
        // A read without the area still selects the interval and keeps the capacity text.
        const QString asRead = capacityShown(opened.dialog.get());
        fault.replacement = "<3 4>";
        bench.setFaults(fault);
        QCOMPARE(opened.dialog->ReadLogState(), 1);
        QCOMPARE(child<QComboBox>(opened.dialog.get(), "intervalCombo")->currentIndex(), 3);
        QCOMPARE(capacityShown(opened.dialog.get()), asRead);
    }

    void refusedAccessSendsNothingAndPutsTheChoiceBack()
    {
        ControllerBench bench;
        Asked asked;
        ConfigureControllerServices services = servicesFor(asked);
        services.openProgramEditor = recordingOpener(asked, "program");
        services.openDataLogging = recordingOpener(asked, "logging");
        Opened opened = openDialog(bench, services);
        QVERIFY(opened.ready);
        QWidget* dialog = opened.dialog.get();
        bench.takeRequests();
        asked.allow = false;

        child<QPushButton>(dialog, "stopButton")->click();
        QVERIFY(child<QPushButton>(dialog, "runButton")->isChecked());
        QVERIFY(!child<QPushButton>(dialog, "stopButton")->isChecked());
        chooseInterval(dialog, 6);
        QCOMPARE(child<QComboBox>(dialog, "intervalCombo")->currentIndex(), 1);
        child<QPushButton>(dialog, "programAdvancedButton")->click();
        child<QPushButton>(dialog, "loggingAdvancedButton")->click();

        QCOMPARE(asked.accessMasks, (std::vector<int>{4, 4, 4, 4}));
        QVERIFY(asked.opened.empty());
        QVERIFY(bench.takeRequests().empty());
        // The clock is no level-4 action.
        child<QPushButton>(dialog, "setToPcTimeButton")->click();
        QCOMPARE(bench.takeRequests().size(), size_t(1));
    }

    void withoutAnAccessCheckLevelFourActionsAreRefused()
    {
        ControllerBench bench;
        ConfigureControllerServices services;
        Opened opened = openDialog(bench, services);
        QVERIFY(opened.ready);
        bench.takeRequests();
        child<QPushButton>(opened.dialog.get(), "stopButton")->click();
        chooseInterval(opened.dialog.get(), 6);
        QVERIFY(bench.takeRequests().empty());
    }

    void advancedOpensItsDialogThenReadsAgain()
    {
        ControllerBench bench;
        Asked asked;
        ConfigureControllerServices services = servicesFor(asked);
        Asked* record = &asked;
        ControllerBench* controller = &bench;
        // The editor stops the program and the logging dialog changes the interval behind the dialog's back.
        services.openProgramEditor = [record, controller](QWidget*, const std::string& name, const std::string&) {
            record->opened.push_back("program " + name);
            controller->withController([](sim::ControllerState& state) { state.programFlags = 0; });
        };
        services.openDataLogging = [record, controller](QWidget*, const std::string& name, const std::string&) {
            record->opened.push_back("logging " + name);
            controller->withController([](sim::ControllerState& state) { state.logInterval = 7; });
        };
        Opened opened = openDialog(bench, services);
        QVERIFY(opened.ready);
        QWidget* dialog = opened.dialog.get();
        bench.takeRequests();

        QVERIFY(child<QPushButton>(dialog, "programAdvancedButton")->isEnabled());
        child<QPushButton>(dialog, "programAdvancedButton")->click();
        QCOMPARE(bench.takeRequests(), (Requests{"<32>"}));
        QVERIFY(child<QPushButton>(dialog, "stopButton")->isChecked());

        child<QPushButton>(dialog, "loggingAdvancedButton")->click();
        QCOMPARE(bench.takeRequests(), (Requests{"<34>"}));
        QCOMPARE(child<QComboBox>(dialog, "intervalCombo")->currentIndex(), 7);
        QCOMPARE(capacityShown(dialog), capacityOf(3, LogHours(7, 3, 0x400, 0x10000)));

        QCOMPARE(asked.opened, (std::vector<std::string>{"program North", "logging North"}));
        QCOMPARE(asked.accessMasks, (std::vector<int>{4, 4}));

        // A failed re-read shows its message and leaves the dialog open.
        bench.setFaults(faultFor(32, Drop, 0, {}));
        child<QPushButton>(dialog, "programAdvancedButton")->click();
        QCOMPARE(boxTexts(), QStringList{kPrefix + QStringLiteral("(read code block)")});
        QVERIFY(dialog->isVisible());
    }
};

QTEST_MAIN(TestConfigureController)
#include "test_configure_controller.moc"
