// The controller configuration dialog against a simulated controller: the first read, the clock
// write, the program execution switch, the logging interval with its capacity text, the access
// check before every level-4 action, the openers of the other dialogs, and the dialog's message
// for every failing step, driven by the simulator's fault knobs.
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <limits>
#include <memory>

#include "controller/dlgconfigurecontroller.h"
#include "controllerbench.h"
#include "core/logging/logcapacity.h"
#include "core/time/clock.h"
#include "screenshot.h"
#include "widgets/messagebox.h"

using namespace vireloom;
using test::ControllerBench;

using Requests = std::vector<std::string>;

namespace {

// Upper bound in milliseconds for each wait on the dialog. The waits return as soon as their
// condition holds, so only a failing test takes the full ten seconds.
constexpr int kWaitMs = 10000;
const QString kCaption = QStringLiteral("Vireloom - Configure Controller");
// Each failure text is this prefix with a bracketed tag appended. The tag is what tells the
// failing step apart, so the tests compare prefix and tag as one string.
const QString kPrefix = QStringLiteral("Cannot communicate with the controller.\r\n\r\n");

// A PC clock that stands still, so the numbers of a clock write are known in advance. The
// date-time is taken as local time and kept as seconds since the epoch, which lets the expected
// local fields hold in whatever zone the test runs.
class FixedClock : public Clock {
public:
    explicit FixedClock(const QDateTime& time) : m_seconds(time.toSecsSinceEpoch()) {}
    std::int64_t now() const override { return m_seconds; }

private:
    std::int64_t m_seconds;
};

// What the dialog was asked of its services.
struct Asked {
    // A mask is recorded before the answer is given, so refused actions are listed here as well as
    // allowed ones.
    std::vector<int> accessMasks;
    std::vector<std::string> opened; ///< "peek", "program", "logging", each with the name and address
    bool allow = true;
};

// The expected text comes from the program's own FormatLogCapacity() and LogHours(). The tests
// therefore check which numbers the dialog feeds them, not the wording. The line ends are changed
// to a plain line feed because that is how the label holds them.
QString capacityOf(int count, int hours)
{
    return FormatLogCapacity(count, hours).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Caption and icon are checked along with the text: a box that has another caption or is no
// warning becomes an "unexpected box" string that cannot equal an expected message. Reading does
// not empty the list, so it holds all boxes shown since init().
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


// A fault of the simulator for one command: lost, cut short, or answered with another text.
enum Knob { Drop, Short, Replace };
// What the user does after the first read to reach the failing step.
enum Action { FirstRead, SetToPcTime, ClickStop, ChooseInterval };

// Only one of the last two arguments counts: keep for Short, replacement for Replace. Drop uses
// neither, so its rows pass 0 and a null string. Each fault made here acts once, and the request
// after it is answered normally again.
sim::Faults faultFor(int command, int knob, int keep, const QString& replacement)
{
    if (knob == Drop)
        return ControllerBench::dropped(command);
    if (knob == Short)
        return ControllerBench::shortened(command, keep);
    return ControllerBench::answered(command, replacement.toStdString());
}

} // namespace

class TestConfigureController : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and before each row of a data-driven one, so no
    // row sees the faults, clock or logged requests of another.
    void init()
    {
        MessageBox::setTestMode(true);
        MessageBox::clearShown();
        m_bench = std::make_unique<ControllerBench>();
        m_asked = Asked{};
    }

    void cleanup()
    {
        // The dialog goes first because it talks to the bench's address; the simulated controller
        // has to outlive it.
        m_dialog.reset();
        m_bench.reset();
        MessageBox::setTestMode(false);
    }

    void firstReadShowsClockProgramAndCapacity()
    {
        QVERIFY(open(services()));
        // The order is part of the check: clock, program state, log state. Taking the requests
        // also empties the log, so later checks in a test start from nothing.
        QCOMPARE(sent(), (Requests{"<8>", "<32>", "<34>"}));
        QCOMPARE(m_bench->network().requestLog().malformedCount(), 0);

        QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Vireloom Configure Controller"));
        QCOMPARE(child<QLabel>("titleLabel")->text(), QStringLiteral("Controller \"North\"  at IP address %1")
                                                          .arg(QString::fromStdString(m_bench->address())));
        // The pickers run on from the controller's 14:07:09; a tick may have passed.
        const QDateTime read(QDate(2024, 3, 5), QTime(14, 7, 9));
        // The time picker carries a full date-time, so one comparison covers both date and time.
        // Up to two seconds are allowed for ticks between the read and this line.
        const QDateTime shown = child<QDateTimeEdit>("timeEdit")->dateTime();
        QVERIFY2(shown >= read && shown <= read.addSecs(2), qPrintable(shown.toString()));
        QCOMPARE(child<QDateTimeEdit>("dateEdit")->date(), QDate(2024, 3, 5));
        QVERIFY(child<QPushButton>("runButton")->isChecked());
        QVERIFY(!child<QPushButton>("stopButton")->isChecked());
        QCOMPARE(child<QComboBox>("intervalCombo")->currentText(), QStringLiteral(" 5 min"));
        // Three variables in 11-byte records over the default area, every 5 minutes.
        QCOMPARE(capacityShown(), capacityOf(3, LogHours(1, 3, 0x400, 0x10000)));
        QVERIFY(m_asked.accessMasks.empty()); // reading needs no level-4 access

        // Until the other dialogs exist their buttons stay disabled and say why.
        for (const char* name : {"peekButton", "programAdvancedButton", "loggingAdvancedButton"}) {
            QVERIFY2(!child<QPushButton>(name)->isEnabled(), name);
            QVERIFY2(child<QPushButton>(name)->toolTip().contains(QStringLiteral("not available")), name);
        }
        QVERIFY(MessageBox::shown().isEmpty());
        QVERIFY(test::saveScreenshot(*m_dialog, QStringLiteral("configure-controller.png")));
    }

    void setToPcTimeWritesThePcsClock()
    {
        const FixedClock pc(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
        // The controller starts at a time far from the PC's, so the value read back below can only
        // come from the write.
        m_bench->setClock(std::chrono::sys_days{std::chrono::year(2023) / 12 / 31} + std::chrono::hours(8));
        QVERIFY(open(services(&pc)));
        sent();

        child<QPushButton>("setToPcTimeButton")->click();
        // The fields after the 9 are year since 2000, month, day, day of the week with Sunday as
        // 1, then hour, minute and second. 5 March 2024 is a Tuesday, hence 24 3 5 3. The space
        // before the closing bracket belongs to the format.
        QCOMPARE(sent(), (Requests{"<9 24 3 5 3 14 7 9 >"}));
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(m_bench->network().requestLog().malformedCount(), 0);
        // The controller now keeps the PC's time, and the dialog reads it back as written.
        QCOMPARE(m_dialog->ReadRTC(), 1);
        QCOMPARE(child<QDateTimeEdit>("timeEdit")->dateTime(), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    }

    void unansweredClockWriteKeepsThePcsTimeTicking()
    {
        // A date in June, while the bench's controller stands in March: a picker that shows June
        // must have taken its time from the PC clock even though the write got no answer.
        const FixedClock pc(QDateTime(QDate(2024, 6, 1), QTime(9, 0, 0)));
        QVERIFY(open(services(&pc)));
        m_bench->setFaults(ControllerBench::dropped(9));

        child<QPushButton>("setToPcTimeButton")->click();
        QCOMPARE(boxTexts(), QStringList{kPrefix + QStringLiteral("(write RTC 1)")});
        auto* time = child<QDateTimeEdit>("timeEdit");
        QVERIFY(time->dateTime() >= QDateTime(QDate(2024, 6, 1), QTime(9, 0, 0)));
        // The PC clock given to the dialog never moves, so reaching 09:00:01 proves that the
        // picker counts on by itself after the failed write.
        QTRY_VERIFY_WITH_TIMEOUT(time->dateTime() >= QDateTime(QDate(2024, 6, 1), QTime(9, 0, 1)), kWaitMs);
        QVERIFY(m_dialog->isVisible());
    }

    void theClockRunsOverMidnightAndTheYearsEnd()
    {
        // One second before the year ends, so the first tick has to carry through minute, hour,
        // day, month and year. Both pickers must follow, since each holds a date of its own.
        m_bench->setClock(std::chrono::sys_days{std::chrono::year(2024) / 12 / 31} + std::chrono::hours(23)
                          + std::chrono::minutes(59) + std::chrono::seconds(59));
        QVERIFY(open(services()));
        auto* date = child<QDateTimeEdit>("dateEdit");
        auto* time = child<QDateTimeEdit>("timeEdit");
        QTRY_COMPARE_WITH_TIMEOUT(date->date(), QDate(2025, 1, 1), kWaitMs);
        QCOMPARE(time->date(), QDate(2025, 1, 1));
        QVERIFY(time->time() < QTime(0, 0, 5));
        // The user's own edit of the date picker is never sent, and the next tick takes it back.
        date->setDate(QDate(2030, 7, 7));
        QTRY_COMPARE_WITH_TIMEOUT(date->date(), QDate(2025, 1, 1), kWaitMs);
        // Still only the three requests of the first read: neither the ticks nor the edit of the
        // date picker sends anything.
        QCOMPARE(sent(), (Requests{"<8>", "<32>", "<34>"}));
    }

    void theSwitchWritesOnlyWhenTheStateDiffers()
    {
        ConfigureControllerServices withPeek = services();
        // The Peek button is enabled only if the services hold an opener for it and the program
        // runs. Without this opener the checks of its state below would have nothing to follow.
        withPeek.openPeek = recordingOpener("peek");
        QVERIFY(open(withPeek));
        auto* stop = child<QPushButton>("stopButton");
        auto* run = child<QPushButton>("runButton");
        auto* peek = child<QPushButton>("peekButton");
        QVERIFY(peek->isEnabled());
        peek->click();
        QCOMPARE(m_asked.opened, (std::vector<std::string>{"peek North " + m_bench->address()}));
        sent();

        stop->click();
        // The switch reads the flags afresh before it writes. The program was running with flags
        // 1; clearing bit 0 leaves 0, which is what goes out.
        QCOMPARE(sent(), (Requests{"<32>", "<33 0>"}));
        QVERIFY(!peek->isEnabled());
        QVERIFY(!programRuns());

        // Bits above bit 0 travel back unchanged: 80 hexadecimal with Run wanted is 129.
        m_bench->withController([](sim::ControllerState& state) { state.programFlags = 0x80; });
        run->click();
        QCOMPARE(sent(), (Requests{"<32>", "<33 129>"}));
        QVERIFY(peek->isEnabled());
        QVERIFY(programRuns());

        // Already running: only asked, nothing written.
        run->click();
        QCOMPARE(sent(), (Requests{"<32>"}));
        QVERIFY(run->isChecked());
        // One check for each of the three switch clicks, including the last, which wrote nothing:
        // access is asked for before the dialog knows whether a write is needed. The click on Peek
        // asked for none.
        QCOMPARE(m_asked.accessMasks, (std::vector<int>{4, 4, 4}));

        // Peek follows the click, not the reply: with no answer it stays as the user set it.
        m_bench->setFaults(ControllerBench::dropped(32));
        stop->click();
        QVERIFY(stop->isChecked());
        QVERIFY(!peek->isEnabled());
        QCOMPARE(boxTexts(), QStringList{kPrefix + QStringLiteral("(read code options 1)")});
        QCOMPARE(m_bench->network().requestLog().malformedCount(), 0);
    }

    // The stop is acknowledged but not carried out. The dialog takes the acknowledgement as
    // success, shows no message and does not read back, so the buttons differ from the controller
    // until the state is read again.
    void aControllerThatIgnoresStopIsShownAsTheUserSetIt()
    {
        QVERIFY(open(services()));
        sim::Faults ignore;
        ignore.ignoreStop = sim::Faults::kAlways;
        m_bench->setFaults(ignore);
        sent();
        child<QPushButton>("stopButton")->click();
        QCOMPARE(sent(), (Requests{"<32>", "<33 0>"}));
        QVERIFY(MessageBox::shown().isEmpty());
        // The next read tells the truth: it still runs.
        QCOMPARE(m_dialog->ReadProgramState(), 1);
        QVERIFY(child<QPushButton>("runButton")->isChecked());
    }

    void failureTags_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("knob");
        QTest::addColumn<int>("keep");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QStringList>("requests"); // how the requests sent from the faulty step on begin

        const QString none;
        // Adds one row. The enumerators are cast to int because the value streamed into a row must
        // have exactly the type its column was declared with.
        auto row = [](const char* name, Action action, int command, Knob knob, int keep, const QString& replacement,
                      const char* tag, std::initializer_list<const char*> requests) {
            QStringList starts;
            for (const char* request : requests)
                starts.append(QString::fromLatin1(request));
            QTest::newRow(name) << int(action) << command << int(knob) << keep << replacement
                                << QString::fromLatin1(tag) << starts;
        };
        // The clock reading must have exactly seven numbers; six and eight are refused with the
        // same tag. The eight-number row replaces the whole reply because a shortened one can only
        // lose numbers.
        row("clock read unanswered", FirstRead, 8, Drop, 0, none, "(read RTC)", {"<8>"});
        row("clock read of six numbers", FirstRead, 8, Short, 6, none, "(read code info)", {"<8>"});
        row("clock read of eight numbers", FirstRead, 8, Replace, 0, QStringLiteral("<2024 3 5 3 14 7 9 0>"),
            "(read code info)", {"<8>"});
        row("program state unanswered", FirstRead, 32, Drop, 0, none, "(read code block)", {"<8>", "<32>"});
        // Here a program state or log state of one number is too short. The same commands 32 and
        // 34 sent by a click accept a single number and fail only without one, and they report
        // other tags, so the two paths have rows of their own.
        row("program state of one number", FirstRead, 32, Short, 1, none, "(read code options)", {"<8>", "<32>"});
        row("log state unanswered", FirstRead, 34, Drop, 0, none, "(read log options 3)", {"<8>", "<32>", "<34>"});
        row("log state of one number", FirstRead, 34, Short, 1, none, "(read log options 4)",
            {"<8>", "<32>", "<34>"});
        // Only the start of the request is given, because no fixed PC clock is passed in this test
        // and the time fields are not known beforehand.
        row("clock write unanswered", SetToPcTime, 9, Drop, 0, none, "(write RTC 1)", {"<9"});
        row("clock write refused", SetToPcTime, 9, Replace, 0, QStringLiteral("<ERR>"), "(write RTC 2)", {"<9"});
        row("switch read unanswered", ClickStop, 32, Drop, 0, none, "(read code options 1)", {"<32>"});
        row("switch read without a number", ClickStop, 32, Replace, 0, QStringLiteral("<>"), "(read code options 2)",
            {"<32>"});
        row("switch write unanswered", ClickStop, 33, Drop, 0, none, "(write code options 1)", {"<32>", "<33 0>"});
        // The acknowledgement is compared with regard to case: "<ok>" counts as a refusal just
        // like "<ERR>".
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

        // For the actions after the first read the fault is set only once the dialog is open. The
        // first read itself sends 8, 32 and 34 and would use up a fault on 32 or 34 that is meant
        // for the click.
        const sim::Faults fault = faultFor(command, knob, keep, replacement);
        if (action == FirstRead) {
            // One message, the dialog ends with -1, and the later reads are not tried.
            m_bench->setFaults(fault);
            QVERIFY(!open(services()));
            QCOMPARE(m_endedWith, -1);
        } else {
            QVERIFY(open(services()));
            sent();
            m_bench->setFaults(fault);
            if (action == SetToPcTime)
                child<QPushButton>("setToPcTimeButton")->click();
            else if (action == ClickStop)
                child<QPushButton>("stopButton")->click();
            else
                chooseInterval(6);
            QVERIFY(m_dialog->isVisible());
        }
        QCOMPARE(boxTexts(), QStringList{kPrefix + tag});
        const Requests texts = sent();
        // The counts must agree before the texts are compared, both to show that nothing was
        // retried or sent after the failing step and to keep the index in the loop within range.
        QCOMPARE(int(texts.size()), int(requests.size()));
        for (int i = 0; i < requests.size(); ++i)
            QVERIFY2(QString::fromStdString(texts[size_t(i)]).startsWith(requests.at(i)), texts[size_t(i)].c_str());
    }

    void theIntervalIsWrittenOnlyWhenItChanges()
    {
        QVERIFY(open(services()));
        const QString asRead = capacityShown();
        sent();

        // Picking the interval already in force still sends the read, since the controller is
        // asked for its present value rather than the dialog's memory. Finding 1 there, the dialog
        // writes nothing.
        chooseInterval(1); // the controller's own
        QCOMPARE(sent(), (Requests{"<34>"}));
        QCOMPARE(capacityShown(), asRead);

        chooseInterval(6);
        QCOMPARE(sent(), (Requests{"<34>", "<35 6>"}));
        QCOMPARE(capacityShown(), capacityOf(3, LogHours(6, 3, 0x400, 0x10000)));
        QCOMPARE(m_bench->withController([](sim::ControllerState& state) { return state.logInterval; }), 6);

        // Index 0 turns logging off. It is written like another interval, but the label then shows
        // a fixed text instead of a capacity.
        chooseInterval(0);
        QCOMPARE(sent(), (Requests{"<34>", "<35 0>"}));
        QCOMPARE(capacityShown(), QStringLiteral("not logging..."));
        // Again three checks for three choices, although the first of them led to no write.
        QCOMPARE(m_asked.accessMasks, (std::vector<int>{4, 4, 4}));
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(m_bench->network().requestLog().malformedCount(), 0);
    }

    void intervalChangeKeepsTheFlagBitsAndRecomputesFromItsReply_data()
    {
        QTest::addColumn<QString>("reply"); // the controller's answer to the interval path's 34
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("capacity"); // empty: unchanged

        // Replies are in hexadecimal, the written numbers in decimal. For 0x83 with index 5 the
        // low bits 3 give way to 5 while 0x80 stays: 0x85 is 133. In the same way 0xF1 with index
        // 7 becomes 0xF7, or 247.
        constexpr int kIntMax = std::numeric_limits<int>::max();
        QTest::newRow("0x83 to 30 min") << QStringLiteral("<83 4 400 10000 400>") << 5 << QStringLiteral("<35 133>")
                                        << capacityOf(4, LogHours(5, 4, 0x400, 0x10000));
        QTest::newRow("300 variables, no limit here")
            << QStringLiteral("<1 12C 400 10000 400>") << 6 << QStringLiteral("<35 6>")
            << capacityOf(300, LogHours(6, 300, 0x400, 0x10000));
        // With fewer than four numbers the capacity cannot be computed. The interval is written
        // all the same and the label keeps its text.
        QTest::newRow("without the log area") << QStringLiteral("<1 4 400>") << 6 << QStringLiteral("<35 6>")
                                              << QString();
        QTest::newRow("one number") << QStringLiteral("<1>") << 6 << QStringLiteral("<35 6>") << QString();
        // The twenty-digit numbers exceed 64 bits and are expected to saturate, the count at the
        // largest int and the fourth number at the largest int64_t, with a zero between them.
        QTest::newRow("hostile geometry")
            << QStringLiteral("<F1 FFFFFFFFFFFFFFFFFFFF 0 FFFFFFFFFFFFFFFFFFFF>") << 7 << QStringLiteral("<35 247>")
            << capacityOf(kIntMax, LogHours(7, kIntMax, 0, std::numeric_limits<int64_t>::max()));
    }

    void intervalChangeKeepsTheFlagBitsAndRecomputesFromItsReply()
    {
        QFETCH(QString, reply);
        QFETCH(int, index);
        QFETCH(QString, written);
        QFETCH(QString, capacity);
        QVERIFY(open(services()));
        const QString asRead = capacityShown();
        sent();
        // Set after open(), so the first read gets the controller's real answer and asRead holds
        // its capacity; only the read made by the interval choice meets this reply.
        m_bench->setFaults(ControllerBench::answered(34, reply.toStdString()));

        chooseInterval(index);
        QCOMPARE(sent(), (Requests{"<34>", written.toStdString()}));
        QCOMPARE(capacityShown(), capacity.isEmpty() ? asRead : capacity);
        QVERIFY(MessageBox::shown().isEmpty());
    }

    // 12C is 300, which the dialog's read cuts to 256. The path of an interval choice takes the
    // same reply with all 300, as its own data row expects.
    void theReadLimitsTheVariablesTo256()
    {
        sim::Faults fault = ControllerBench::answered(34, "<1 12C 400 10000 400>");
        // answered() replaces a single reply; this makes the replacement stand for as long as the
        // fault is set.
        fault.replace = sim::Faults::kAlways;
        m_bench->setFaults(fault);
        QVERIFY(open(services()));
        QCOMPARE(capacityShown(), capacityOf(256, LogHours(1, 256, 0x400, 0x10000)));
        // A read without the area still selects the interval and keeps the capacity text.
        const QString asRead = capacityShown();
        fault.replacement = "<3 4>";
        m_bench->setFaults(fault);
        QCOMPARE(m_dialog->ReadLogState(), 1);
        QCOMPARE(child<QComboBox>("intervalCombo")->currentIndex(), 3);
        QCOMPARE(capacityShown(), asRead);
    }

    void refusedAccessSendsNothingAndPutsTheChoiceBack()
    {
        // The openers are needed because click() does nothing on a disabled button; without them
        // the two Advanced clicks would never reach the access check.
        ConfigureControllerServices withOpeners = services();
        withOpeners.openProgramEditor = recordingOpener("program");
        withOpeners.openDataLogging = recordingOpener("logging");
        QVERIFY(open(withOpeners));
        sent();
        m_asked.allow = false;

        child<QPushButton>("stopButton")->click();
        QVERIFY(child<QPushButton>("runButton")->isChecked());
        QVERIFY(!child<QPushButton>("stopButton")->isChecked());
        chooseInterval(6);
        QCOMPARE(child<QComboBox>("intervalCombo")->currentIndex(), 1);
        child<QPushButton>("programAdvancedButton")->click();
        child<QPushButton>("loggingAdvancedButton")->click();

        // Stop, interval, program and logging each asked once. The buttons and the combo box went
        // back to the controller's state without a request, as the empty log shows.
        QCOMPARE(m_asked.accessMasks, (std::vector<int>{4, 4, 4, 4}));
        QVERIFY(m_asked.opened.empty());
        QVERIFY(sent().empty());
        // The clock is no level-4 action.
        child<QPushButton>("setToPcTimeButton")->click();
        QCOMPARE(sent().size(), size_t(1));
    }

    // Default services hold no access check at all. The dialog treats that as a refusal, not as
    // permission.
    void withoutAnAccessCheckLevelFourActionsAreRefused()
    {
        QVERIFY(open(ConfigureControllerServices{}));
        sent();
        child<QPushButton>("stopButton")->click();
        chooseInterval(6);
        QVERIFY(sent().empty());
    }

    void advancedOpensItsDialogThenReadsAgain()
    {
        ConfigureControllerServices withOpeners = services();
        // The editor stops the program and the logging dialog changes the interval behind this dialog's back.
        withOpeners.openProgramEditor = [this](QWidget*, const std::string& name, const std::string&) {
            m_asked.opened.push_back("program " + name);
            m_bench->withController([](sim::ControllerState& state) { state.programFlags = 0; });
        };
        withOpeners.openDataLogging = [this](QWidget*, const std::string& name, const std::string&) {
            m_asked.opened.push_back("logging " + name);
            m_bench->withController([](sim::ControllerState& state) { state.logInterval = 7; });
        };
        QVERIFY(open(withOpeners));
        sent();

        QVERIFY(child<QPushButton>("programAdvancedButton")->isEnabled());
        child<QPushButton>("programAdvancedButton")->click();
        // Only the part the other dialog may have changed is read again: 32 after the program
        // editor, 34 after the logging dialog, and never the clock.
        QCOMPARE(sent(), (Requests{"<32>"}));
        QVERIFY(child<QPushButton>("stopButton")->isChecked());

        child<QPushButton>("loggingAdvancedButton")->click();
        QCOMPARE(sent(), (Requests{"<34>"}));
        QCOMPARE(child<QComboBox>("intervalCombo")->currentIndex(), 7);
        QCOMPARE(capacityShown(), capacityOf(3, LogHours(7, 3, 0x400, 0x10000)));

        QCOMPARE(m_asked.opened, (std::vector<std::string>{"program North", "logging North"}));
        QCOMPARE(m_asked.accessMasks, (std::vector<int>{4, 4}));

        // A failed re-read shows its message and leaves the dialog open.
        m_bench->setFaults(ControllerBench::dropped(32));
        child<QPushButton>("programAdvancedButton")->click();
        // The tag is that of the dialog's own program read, not of the switch. The same failure
        // during the first read would have ended the dialog with -1.
        QCOMPARE(boxTexts(), QStringList{kPrefix + QStringLiteral("(read code block)")});
        QVERIFY(m_dialog->isVisible());
    }

private:
    ConfigureControllerServices services(const Clock* pcClock = nullptr)
    {
        ConfigureControllerServices services;
        services.pcClock = pcClock;
        // Reads m_asked.allow at each call, so a test can withdraw access while the dialog is
        // open.
        services.checkAccess = [this](int mask) {
            m_asked.accessMasks.push_back(mask);
            return m_asked.allow;
        };
        return services;
    }

    ControllerDialogOpener recordingOpener(const std::string& which)
    {
        // The name is captured by value because the opener outlives this call. If the parent is
        // not the dialog, QCOMPARE leaves the lambda before the call is recorded, so the later
        // check of m_asked.opened fails too.
        return [this, which](QWidget* parent, const std::string& name, const std::string& address) {
            QCOMPARE(parent, static_cast<QWidget*>(m_dialog.get()));
            m_asked.opened.push_back(which + " " + name + " " + address);
        };
    }

    // Shows the dialog for the bench's controller and waits for its first read; true when it
    // succeeded, else the dialog has ended with m_endedWith.
    bool open(ConfigureControllerServices services)
    {
        m_dialog = std::make_unique<DlgConfigureController>("North", m_bench->address(), std::move(services));
        // Both spies exist before show(), so a signal sent early is not missed. Either one ends
        // the wait.
        QSignalSpy ready(m_dialog.get(), &DlgConfigureController::firstReadFinished);
        QSignalSpy finished(m_dialog.get(), &QDialog::finished);
        m_dialog->show();
        (void)QTest::qWaitFor([&] { return ready.count() > 0 || finished.count() > 0; }, kWaitMs);
        // If neither signal arrives in time this stays 0 and open() returns false. A test that
        // expects a failed first read therefore compares with -1 as well, to tell it from a
        // timeout.
        m_endedWith = finished.count() == 1 ? finished.front().front().toInt() : 0;
        return ready.count() == 1;
    }

    template <typename Widget>
    Widget* child(const char* name) const
    {
        // The lookup needs both the object name and the widget type to match; otherwise
        // findChild() returns null.
        auto* widget = m_dialog->findChild<Widget*>(QString::fromLatin1(name));
        Q_ASSERT(widget);
        return widget;
    }

    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice by the user, so it
    // is emitted by hand. It goes out even when the index is unchanged, which the test of the
    // controller's own interval needs.
    void chooseInterval(int index) const
    {
        auto* combo = child<QComboBox>("intervalCombo");
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    QString capacityShown() const { return child<QLabel>("capacityText")->text(); }
    Requests sent() { return m_bench->takeRequests(); }

    // Looks at bit 0 in the simulator directly, without a request, so the log that the tests
    // compare is not disturbed.
    bool programRuns()
    {
        return m_bench->withController([](sim::ControllerState& state) { return (state.programFlags & 1) != 0; });
    }

    std::unique_ptr<ControllerBench> m_bench;
    Asked m_asked;
    std::unique_ptr<DlgConfigureController> m_dialog;
    int m_endedWith = 0;
};

QTEST_MAIN(TestConfigureController)
#include "test_configure_controller.moc"
