// The data-logging dialog against a simulated controller (the demo's propagation house, strict
// about every request's shape): the first read, the interval, the double-clicks, Refresh, and OK
// with its question, the export, the log reset and the list write in that order. Whatever fails
// on the way keeps the log and the list as they were and the dialog open.
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <limits>
#include <memory>

#include "controllerbench.h"
#include "core/logging/logcapacity.h"
#include "core/protocol/datagramexchange.h"
#include "core/records/moorwarden.h"
#include "logging/dlgconfigurelog.h"
#include "screenshot.h"
#include "widgets/messagebox.h"

using namespace vireloom;
using test::ControllerBench;

using Names = std::vector<std::string>;
using Requests = std::vector<std::string>;

namespace {

// Upper limit in milliseconds, not a fixed delay: the wait in open() ends as soon as the signal
// arrives. The silent-controller test needs its whole first read, failed exchanges included, to
// end within this time.
constexpr int kWaitMs = 10000;
const Names kLoggedAtStart = {"AirTemp", "AirRh", "Soil1"};
// LeafTemp chosen as well: the list goes out in module and point order.
const Requests kWriteWithLeafTemp = {"<34>",
                                     "<41 0 65 105 114 84 101 109 112 0>",
                                     "<41 1 76 101 97 102 84 101 109 112 0>",
                                     "<41 2 65 105 114 82 104 0>",
                                     "<41 3 83 111 105 108 49 0>",
                                     "<35 1 0 4>"};
// The names that the <41> requests above spell out, each as its index, its decimal character codes
// and a closing 0: "<41 3 83 111 105 108 49 0>" is Soil1 at index 3. LeafTemp stands second here,
// although a fresh double-click puts it last in currentSelection().
const Names kWithLeafTemp = {"AirTemp", "LeafTemp", "AirRh", "Soil1"};
const QString kCannotModify =
    QStringLiteral("Cannot modify controller data logging settings.\r\n\r\nThe controller may be busy.  Please try again.");
const QString kCannotUpdate =
    QStringLiteral("Cannot update the logged variable list.\r\n\r\nThe controller may be busy.  Please try again.");

// The label shows plain line feeds where FormatLogCapacity gives "\r\n", so expected texts are
// converted before they are compared.
QString capacityOf(int count, int hours)
{
    return FormatLogCapacity(count, hours).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Flattens the recorded message boxes to "caption | text", in the order they were shown, so that
// one QCOMPARE checks the number, order and wording of the boxes. The record starts empty in
// init(), so the boxes from opening the dialog count too.
QStringList boxes()
{
    QStringList texts;
    for (const MessageBox::Shown& shown : MessageBox::shown())
        texts.append(shown.caption + QStringLiteral(" | ") + shown.text);
    return texts;
}

// Builds an expected entry in the same "caption | text" form as boxes(); the two must change
// together.
QString box(const QString& text, const QString& caption = QStringLiteral("Vireloom"))
{
    return caption + QStringLiteral(" | ") + text;
}

const QString kQuestion = box(QStringLiteral("The list of logged variables has changed.\r\n\r\nDo you want to save the "
                                             "current log before implementing these changes?"),
                              QStringLiteral("Vireloom - Save existing log?"));

} // namespace

// Each test opens the dialog through open(), drains the first read's requests with sent() where
// later ones matter, acts on the widgets, and then compares up to four views: the requests sent,
// the boxes shown, the names in the records and the simulator's own state. The callbacks handed to
// the dialog write to m_calls and m_eventLines, so these also show the order of the outside calls.
class TestConfigureLog : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and each data row, so no state carries over. The bench comes
    // first because its address goes into the controller's entry in the records.
    void init()
    {
        MessageBox::setTestMode(true);
        MessageBox::clearShown();
        m_bench = std::make_unique<ControllerBench>();
        m_records = std::make_unique<Moorwarden>();
        QCOMPARE(m_records->AddController("Propagation (" + m_bench->address() + ")"), 1);
        m_calls.clear();
        m_eventLines.clear();
        // 1 stands for a log that was saved; the tests use 0 for a cancelled export and -1 for a
        // failed one.
        m_exportResult = 1;
    }

    void cleanup()
    {
        // The dialog goes first: it was given a raw pointer to the records and talks to the bench,
        // so both must outlive it.
        m_dialog.reset();
        m_records.reset();
        m_bench.reset();
        MessageBox::setTestMode(false);
    }

    void firstReadShowsIntervalCapacityClockAndVariables()
    {
        QVERIFY(open());
        const Requests requests = sent();
        // The clock and the settings first, then the records' refresh, each module's configuration last.
        QCOMPARE(Requests(requests.begin(), requests.begin() + 2), (Requests{"<8>", "<34>"}));
        // Only the first two and last three requests have a fixed place. Those in between are
        // looked up by presence alone, so their order may change without failing this test.
        QCOMPARE(Requests(requests.end() - 3, requests.end()), (Requests{"<96 1>", "<96 2>", "<96 3>"}));
        for (const char* read : {"<17>", "<40 0>", "<40 2>", "<79 1>", "<79 3>"})
            QVERIFY2(std::find(requests.begin(), requests.end(), read) != requests.end(), read);
        QCOMPARE(m_bench->network().requestLog().malformedCount(), 0);

        QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Vireloom Configure Controller Data Logging"));
        QCOMPARE(child<QLabel>("titleLabel")->text(),
                 QStringLiteral("Controller \"Propagation\"  at IP address %1").arg(QString::fromStdString(m_bench->address())));
        QCOMPARE(child<QComboBox>("intervalCombo")->currentText(), QStringLiteral(" 5 min"));
        // With 3 variables a record takes 2 * 3 + 5 = 11 bytes; 65536 - 1024 = 64512 bytes hold
        // 5864 of them, and at 5 minutes each that is 488 hours, shown as 20 days 8 hours.
        QCOMPARE(child<QLabel>("capacityText")->text(), capacityOf(3, LogHours(1, 3, 0x400, 0x10000)));

        // Three modules of 7, 9 and 9 named points, an empty row between two modules.
        QTreeWidget* list = variableList();
        // 7 + 9 + 9 points and 2 separator rows make 27. Rows 0 to 6 are the first module, row 7
        // is blank and the second module starts at row 8; other tests rely on LeafTemp being row
        // 4.
        QCOMPARE(list->topLevelItemCount(), 27);
        // The module's name appears on its first row only, so row 3 below begins with an empty
        // cell.
        QCOMPARE(texts(0), Names({"Climate1", "Horn", "output", "used", ""}));
        QCOMPARE(texts(3), Names({"", "AirTemp", "input", "used", "yes"}));
        QCOMPARE(texts(7), Names({"", "", "", "", ""}));
        QCOMPARE(texts(8), Names({"Vents1", "Bell", "output", "used", ""}));
        QCOMPARE(list->headerItem()->text(4), QStringLiteral("Logged"));
        QCOMPARE(list->header()->sectionSize(0), 110);
        // Right after the first read the two lists agree. Double-clicks change only the current
        // one, and OK compares it with the as-read one.
        QCOMPARE(m_dialog->asReadSelection(), kLoggedAtStart);
        QCOMPARE(m_dialog->currentSelection(), kLoggedAtStart);
        QVERIFY(boxes().isEmpty());
        QVERIFY(m_eventLines.isEmpty());
        // Done after the checks above, so that the screenshot also shows a changed selection.
        toggle("LeafTemp");
        QVERIFY(test::saveScreenshot(*m_dialog, QStringLiteral("configure-log.png")));
    }

    void okWithAChangedListResetsTheLogThenWritesTheList_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("saved first") << true;
        QTest::newRow("not saved") << false;
    }

    void okWithAChangedListResetsTheLogThenWritesTheList()
    {
        QFETCH(bool, save);
        QVERIFY(open());
        // Empties the request log of the first read. Without this the comparisons below, and the
        // count that the export callback notes, would include the opening requests.
        sent();
        toggle("LeafTemp");
        // A newly chosen name is appended, so this order differs from the module and point order
        // in which the list is written later.
        QCOMPARE(m_dialog->currentSelection(), (Names{"AirTemp", "AirRh", "Soil1", "LeafTemp"}));
        QVERIFY(sent().empty()); // a double-click sends nothing
        QCOMPARE(logRecords(), 48);

        // The answer must be set before the click, because the question is asked and answered
        // while clickOk() runs.
        MessageBox::setNextAnswer(save ? QMessageBox::Yes : QMessageBox::No);
        clickOk();
        // The reset <36> precedes the whole list write, and both answers lead to the same
        // requests; saving differs only in the export call.
        Requests expected = {"<36>"};
        expected.insert(expected.end(), kWriteWithLeafTemp.begin(), kWriteWithLeafTemp.end());
        QCOMPARE(sent(), expected);
        QCOMPARE(boxes(), QStringList{kQuestion});
        // The export runs before anything reaches the controller; the History window rebuilds after the reset.
        QCOMPARE(m_calls, save ? (Names{"export 0 before 0 requests", "rebuild 15"}) : (Names{"rebuild 15"}));
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        // The records take over the list in the order it was written, not in the order of the
        // double-clicks.
        QCOMPARE(recordNames(), kWithLeafTemp);
        const auto [names, count] = m_bench->withController([](sim::ControllerState& state) {
            return std::pair(state.loggedNames, state.loggedCount);
        });
        QCOMPARE(names, kWithLeafTemp);
        QCOMPARE(count, 4);
        QCOMPARE(logRecords(), 0);
    }

    void aSaveThatDidNotHappenKeepsTheLog_data()
    {
        QTest::addColumn<int>("exported");
        QTest::newRow("cancelled") << 0;
        QTest::newRow("failed") << -1;
    }

    // An export result of 0 or -1 must stop OK before its first request: no reset, no list write
    // and no rebuild call. The dialog then stays open with the changed selection, so a second OK
    // asks again.
    void aSaveThatDidNotHappenKeepsTheLog()
    {
        QFETCH(int, exported);
        m_exportResult = exported;
        QVERIFY(open());
        sent();
        toggle("LeafTemp");
        MessageBox::setNextAnswer(QMessageBox::Yes);
        clickOk();
        QVERIFY(sent().empty());
        // m_calls holds the export alone; a "rebuild" entry would mean that the reset had gone
        // through.
        QCOMPARE(m_calls, (Names{"export 0 before 0 requests"}));
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(logRecords(), 48);
        QCOMPARE(recordNames(), kLoggedAtStart);
        QCOMPARE(simNames(), kLoggedAtStart);

        // Answering No then drops the old log, as the user now chose.
        MessageBox::setNextAnswer(QMessageBox::No);
        clickOk();
        // Only the first request matters here; the full sequence is checked in the test of a
        // changed list.
        QCOMPARE(sent().front(), "<36>");
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        QCOMPARE(simNames(), kWithLeafTemp);
    }

    void aFailedResetWritesNoList_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::addColumn<int>("resets");
        // Refused: the controller answered something else than "<OK>" (it may have reset or not).
        QTest::newRow("refused") << false << 1;
        QTest::newRow("unanswered, three tries") << true << 3;
    }

    // The reset is the gate for the list write. When it fails, the request log must hold nothing
    // but <36>, with no <34> or <41> after it, and both the records and the controller keep the
    // old names.
    void aFailedResetWritesNoList()
    {
        QFETCH(bool, silent);
        QFETCH(int, resets);
        QVERIFY(open());
        sent();
        toggle("LeafTemp");
        // A lost reply is tried again, a wrong one is not: with three requests dropped, <36>
        // appears three times, while "<NO>" ends the exchange after one.
        sim::Faults faults = silent ? ControllerBench::dropped(36) : ControllerBench::answered(36, "<NO>");
        if (silent)
            faults.drop = 3;
        m_bench->setFaults(faults);
        MessageBox::setNextAnswer(QMessageBox::No);
        clickOk();
        QCOMPARE(sent(), Requests(static_cast<size_t>(resets), "<36>"));
        // The question comes first and the failure message second, since the user has already
        // agreed to the reset when it fails.
        QCOMPARE(boxes(), (QStringList{kQuestion, box(kCannotModify)}));
        QVERIFY(m_calls.empty()); // no rebuild
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(recordNames(), kLoggedAtStart);
        QCOMPARE(simNames(), kLoggedAtStart);
        if (silent)
            QCOMPARE(logRecords(), 48);
    }

    void aListWriteThatFailsIsToldAndKeepsTheRecord_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("reply"); // empty: the request is lost
        QTest::addColumn<QString>("message");
        // The list write starts by reading the log flags with <34>. A failure there has its own
        // message, while a failed <41> or <35> gives the common one.
        const QString noParameters = QStringLiteral("Cannot read log parameters from the controller.");
        QTest::newRow("log flags without a number") << 34 << QStringLiteral("<OK>") << noParameters;
        QTest::newRow("log flags unanswered") << 34 << QString() << noParameters;
        QTest::newRow("first name unanswered") << 41 << QString() << kCannotUpdate;
        QTest::newRow("a name refused") << 41 << QStringLiteral("<?>") << kCannotUpdate;
        QTest::newRow("count refused") << 35 << QStringLiteral("<ERR>") << kCannotUpdate;
    }

    // Here the reset has succeeded and a later step fails. The records must keep the old names
    // although <36> has gone out. The simulator's names are not compared, because a failure such
    // as the refused count comes after names have been sent.
    void aListWriteThatFailsIsToldAndKeepsTheRecord()
    {
        QFETCH(int, command);
        QFETCH(QString, reply);
        QFETCH(QString, message);
        QVERIFY(open());
        sent();
        toggle("LeafTemp");
        // An empty reply in the data row selects the lost request; any other text is sent back in
        // place of the controller's normal answer.
        m_bench->setFaults(reply.isEmpty() ? ControllerBench::dropped(command)
                                           : ControllerBench::answered(command, reply.toStdString()));
        MessageBox::setNextAnswer(QMessageBox::No);
        // The faults are set after the first read, which sends <34> as well and would otherwise
        // meet them too early.
        clickOk();
        QCOMPARE(boxes(), (QStringList{kQuestion, box(message)}));
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(recordNames(), kLoggedAtStart);
        QCOMPARE(sent().front(), "<36>");
    }

    void anUnchangedSelectionSendsNothing_data()
    {
        QTest::addColumn<QStringList>("toggled");
        QTest::newRow("untouched") << QStringList();
        QTest::newRow("logged and back") << QStringList{QStringLiteral("LeafTemp"), QStringLiteral("LeafTemp")};
        QTest::newRow("off and on again") << QStringList{QStringLiteral("AirRh"), QStringLiteral("AirRh")};
    }

    // OK must compare the lists as sets of names. A name switched on goes to the end, so AirRh off
    // and on again can leave the same three names in another order, and that must not count as a
    // change.
    void anUnchangedSelectionSendsNothing()
    {
        QFETCH(QStringList, toggled);
        QVERIFY(open());
        sent();
        for (const QString& name : toggled)
            toggle(name.toStdString());
        clickOk();
        QVERIFY(sent().empty());
        // Neither the question nor the reset may appear; the dialog simply closes as accepted.
        QVERIFY(boxes().isEmpty());
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        // Not even reordered: the History window labels the log's columns with this list.
        QCOMPARE(recordNames(), kLoggedAtStart);
    }

    void cancelAfterTogglesSendsNothing()
    {
        QVERIFY(open());
        sent();
        toggle("LeafTemp");
        // One name added and one removed leave the count at three, so the selection differs from
        // the as-read one by its names and not by its length.
        toggle("AirTemp");
        child<QPushButton>("cancelButton")->click();
        QVERIFY(sent().empty());
        QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
        QCOMPARE(recordNames(), kLoggedAtStart);
    }

    // Refresh writes a changed list without asking and without a reset, then reads everything
    // again. It leaves the as-read list alone, which is why a later OK still sees a change.
    void refreshSendsAChangedListAtOnceAndOkThenOnlyResets()
    {
        QVERIFY(open());
        sent();
        toggle("LeafTemp");
        child<QPushButton>("refreshButton")->click();
        const Requests refresh = sent();
        QCOMPARE(refresh.front(), "<8>");
        // Requests 1 to 6 are the list write, right after the clock read at 0; the <34> at 7 opens
        // the new read. The write has to come before it, or the read would bring back the old
        // names and lose the user's choice.
        QCOMPARE(Requests(refresh.begin() + 1, refresh.begin() + 7), kWriteWithLeafTemp);
        QCOMPARE(refresh[7], "<34>");
        QVERIFY(boxes().isEmpty());
        // The selection now comes from the controller, so LeafTemp has moved from the end to its
        // place in module and point order.
        QCOMPARE(m_dialog->currentSelection(), kWithLeafTemp);
        QCOMPARE(texts(4).back(), "yes");

        // The as-read list still holds the first one: OK asks, resets and has nothing more to send.
        MessageBox::setNextAnswer(QMessageBox::No);
        clickOk();
        QCOMPARE(sent(), (Requests{"<36>"}));
        QCOMPARE(boxes(), QStringList{kQuestion});
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    }

    void anUnusedVariableIsRefused()
    {
        // Point 4 of the first module is LeafTemp. Its configuration is zeroed before open(),
        // because the dialog learns it during the first read.
        m_bench->withController([](sim::ControllerState& state) { state.modules[0].config[4] = 0; });
        QVERIFY(open());
        QCOMPARE(texts(4), Names({"", "LeafTemp", "input", "not used", ""}));
        toggle("LeafTemp");
        QCOMPARE(boxes(), QStringList{box(QStringLiteral("Variable \"LeafTemp\" is not being used.\r\n\r\nUse the "
                                                         "\"Configure I/O\" dialog to activate this variable."))});
        // The refusal leaves both the selection and the Logged cell as they were.
        QCOMPARE(m_dialog->currentSelection(), kLoggedAtStart);
        QCOMPARE(texts(4).back(), "");
    }

    void theIntervalIsWrittenWhenChosen_data()
    {
        QTest::addColumn<int>("keptBits");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the same interval") << 0 << 1 << QStringList{QStringLiteral("<34>")} << QStringLiteral(" 5 min");
        // The low three bits of the flags hold the interval and the others must survive: 0x08 kept
        // with index 6 gives 0x0E, sent as decimal 14.
        QTest::newRow("hourly, bits 3 to 7 kept") << 0x08 << 6 << QStringList{QStringLiteral("<34>"), QStringLiteral("<35 14>"), QStringLiteral("<34>")}
                                                  << QStringLiteral("60 min");
        QTest::newRow("stopped") << 0 << 0 << QStringList{QStringLiteral("<34>"), QStringLiteral("<35 0>"), QStringLiteral("<34>")} << QStringLiteral("Stop");
    }

    // Choosing an interval first reads the flags. If the controller already has that interval,
    // nothing is written; otherwise <35> carries the new flags and a second <34> brings the values
    // that are shown.
    void theIntervalIsWrittenWhenChosen()
    {
        QFETCH(int, keptBits);
        QFETCH(int, chosen);
        QFETCH(QStringList, requests);
        QFETCH(QString, shown);
        m_bench->withController([keptBits](sim::ControllerState& state) { state.logFlagBits = keptBits; });
        QVERIFY(open());
        sent();
        choose(chosen);
        Requests expected;
        for (const QString& request : requests)
            expected.push_back(request.toStdString());
        QCOMPARE(sent(), expected);
        QCOMPARE(child<QComboBox>("intervalCombo")->currentText(), shown);
        // The hours follow the new interval: the same 5864 records of 11 bytes last 5864 hours at
        // one an hour. Index 0 stops logging and has no hours to show.
        QCOMPARE(child<QLabel>("capacityText")->text(),
                 chosen == 0 ? QStringLiteral("not logging...") : capacityOf(3, LogHours(chosen, 3, 0x400, 0x10000)));
        QCOMPARE(m_bench->withController([](sim::ControllerState& state) { return state.logInterval; }), chosen);
        QVERIFY(boxes().isEmpty());
    }

    // After a refusal the box keeps the user's choice, while the capacity text stays at the
    // 5-minute figure, since only an accepted write leads to a new one.
    void aRefusedIntervalIsTold()
    {
        QVERIFY(open());
        sent();
        m_bench->setFaults(ControllerBench::answered(35, "<NO>"));
        choose(6);
        QCOMPARE(boxes(), QStringList{box(kCannotModify)});
        QCOMPARE(child<QComboBox>("intervalCombo")->currentText(), QStringLiteral("60 min"));
        QCOMPARE(child<QLabel>("capacityText")->text(), capacityOf(3, LogHours(1, 3, 0x400, 0x10000)));
    }

    void clockFailuresGoToTheEventLogOnly_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("lost");
        QTest::addColumn<QString>("line");
        QTest::newRow("read unanswered") << 8 << true << QStringLiteral("Cannot read the RTC (DlgConfigureLog::ReadRTC).");
        QTest::newRow("read short") << 8 << false << QStringLiteral("Cannot read from the RTC (DlgConfigureLog::ReadRTC).");
        QTest::newRow("write refused") << 9 << false
                                       << QStringLiteral("Cannot write to the RTC (DlgConfigureLog::ReadRTC).");
    }

    // A clock fault is written through logEvent and must neither raise a box nor stop the first
    // read. The read faults are set before open(), the write fault after it, because only the
    // button sends <9>.
    void clockFailuresGoToTheEventLogOnly()
    {
        QFETCH(int, command);
        QFETCH(bool, lost);
        QFETCH(QString, line);
        if (command == 8)
            m_bench->setFaults(lost ? ControllerBench::dropped(8) : ControllerBench::shortened(8, 6));
        QVERIFY(open());
        if (command == 9) {
            m_bench->setFaults(ControllerBench::answered(9, "<NO>"));
            child<QPushButton>("setToPcTimeButton")->click();
        }
        QCOMPARE(m_eventLines, QStringList{line});
        QVERIFY(boxes().isEmpty());
        QCOMPARE(variableList()->topLevelItemCount(), 27); // the rest of the first read went on
    }

    // What a careless or hostile controller may answer to the settings read at opening.
    void oddLogSettingsReplies_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("interval");
        QTest::addColumn<QString>("capacity");
        QTest::addColumn<bool>("told");
        QTest::newRow("no number") << QStringLiteral("<ZZ>") << QString() << QString() << true;
        QTest::newRow("one number") << QStringLiteral("<1>") << QString() << QString() << true;
        QTest::newRow("no log area") << QStringLiteral("<1 3>") << QStringLiteral(" 5 min") << QString() << false;
        QTest::newRow("log area ending before its start") << QStringLiteral("<FF 3 FFFFFFFFFF 0>") << QStringLiteral("120 min") << QStringLiteral("not logging...")
                                                          << false;
        QTest::newRow("a count past 32 bits") << QStringLiteral("<7 1FFFFFFFF 400 10000>") << QStringLiteral("120 min")
                                              << capacityOf(std::numeric_limits<int>::max(), 0) << false;
    }

    // The reply's numbers are hexadecimal. The interval comes from the low three bits, so FF gives
    // 7, "120 min". A count above the 32-bit range is held at its maximum, which makes one record
    // larger than the area and gives 0 hours. Two numbers are enough to go on without a message,
    // but the capacity then stays blank.
    void oddLogSettingsReplies()
    {
        QFETCH(QString, reply);
        QFETCH(QString, interval);
        QFETCH(QString, capacity);
        QFETCH(bool, told);
        m_bench->setFaults(ControllerBench::answered(34, reply.toStdString()));
        QVERIFY(open());
        QCOMPARE(child<QComboBox>("intervalCombo")->currentText(), interval);
        QCOMPARE(child<QLabel>("capacityText")->text(), capacity);
        const QString cannotRead = QStringLiteral("Cannot read controller data logging settings.\r\n\r\n"
                                                  "The controller may be busy.  Please try again.");
        QCOMPARE(boxes(), told ? QStringList{box(cannotRead)} : QStringList());
    }

    void aNameWithAByteAbove127TravelsAsANegativeNumber()
    {
        // 0xE9 is 233, or -23 as a signed byte, and the request must carry it in that form between
        // the codes 66 and 108 and the closing 0.
        m_bench->withController([](sim::ControllerState& state) { state.modules[0].names[4] = "Bl\xE9"; });
        QVERIFY(open());
        sent();
        toggle("Bl\xE9");
        MessageBox::setNextAnswer(QMessageBox::No);
        clickOk();
        const Requests requests = sent();
        QVERIFY(std::find(requests.begin(), requests.end(), "<41 1 66 108 -23 0>") != requests.end());
        QCOMPARE(simNames(), (Names{"AirTemp", "Bl\xE9", "AirRh", "Soil1"}));
        QCOMPARE(m_bench->network().requestLog().malformedCount(), 0);
    }

    void aControllerMissingFromTheRecordsIsAddedAndRead()
    {
        // Replaces the records filled by init() with empty ones, so the dialog has to add the
        // controller itself.
        m_records = std::make_unique<Moorwarden>();
        QVERIFY(open());
        QCOMPARE(m_records->Count(), 1);
        QCOMPARE(variableList()->topLevelItemCount(), 27);
        QCOMPARE(m_dialog->currentSelection(), kLoggedAtStart);
    }

    // With no answer at all the first read must still end and report: one event line for the
    // clock, a single box and an empty list. OK then finds no change to send and closes.
    void aSilentControllerLeavesTheDialogUsable()
    {
        sim::Faults silent;
        silent.silent = true;
        m_bench->setFaults(silent);
        QVERIFY(open());
        QCOMPARE(m_eventLines, QStringList{QStringLiteral("Cannot read the RTC (DlgConfigureLog::ReadRTC).")});
        QCOMPARE(boxes().size(), 1);
        QCOMPARE(variableList()->topLevelItemCount(), 0);
        clickOk();
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    }

private:
    bool open()
    {
        ConfigureLogServices services;
        services.network = m_records.get();
        services.transact = [](const std::string& address, const std::string& request, std::string& reply,
                               int timeoutMs, int tries) {
            return addressTransact(address, request, reply, timeoutMs, tries, ExchangeWait::UserInterface);
        };
        // Notes how many requests have been logged since the last sent() at the moment of the
        // export, which proves that the export precedes the reset. The result is chosen by the
        // test through m_exportResult.
        services.exportLog = [this](int index) {
            m_calls.push_back("export " + std::to_string(index) + " before " + std::to_string(pendingRequests())
                              + " requests");
            return m_exportResult;
        };
        services.rebuildHistory = [this](int flags) { m_calls.push_back("rebuild " + std::to_string(flags)); };
        services.logEvent = [this](const QString& text) { m_eventLines.append(text); };
        m_dialog = std::make_unique<DlgConfigureLog>("Propagation", m_bench->address(), services);
        // The spy must exist before show(), and wait() counts only signals that arrive after it
        // starts, so the dialog has to finish its first read from the event loop.
        QSignalSpy finished(m_dialog.get(), &DlgConfigureLog::firstReadFinished);
        m_dialog->show();
        return finished.wait(kWaitMs);
    }

    // Ends the whole run when the object name or type does not match, so callers can use the
    // pointer without a check.
    template <typename T>
    T* child(const char* name) const
    {
        T* found = m_dialog->findChild<T*>(QString::fromLatin1(name));
        if (found == nullptr)
            qFatal("no child %s", name);
        return found;
    }

    QTreeWidget* variableList() const { return child<QTreeWidget>("variableList"); }

    // A row outside the list gives an empty vector, which then fails the comparison. The cells
    // come out as UTF-8, so a name such as "Bl\xE9" would not compare equal to its Latin-1 form
    // here.
    Names texts(int row) const
    {
        Names cells;
        QTreeWidgetItem* item = variableList()->topLevelItem(row);
        for (int column = 0; item != nullptr && column < 5; ++column)
            cells.push_back(item->text(column).toStdString());
        return cells;
    }

    // A double-click on the Variable cell of the first row of that name, as the user gives it.
    void toggle(const std::string& name)
    {
        const QString variable = QString::fromLatin1(name);
        QTreeWidget* list = variableList();
        // Column 1 is the Variable column; an exact match keeps a name from hitting a longer one
        // that contains it.
        const QList<QTreeWidgetItem*> found = list->findItems(variable, Qt::MatchExactly, 1);
        QVERIFY2(!found.isEmpty(), name.c_str());
        // visualRect() is relative to the viewport, so the row is scrolled into view first;
        // otherwise the click could land outside the visible area.
        list->scrollToItem(found.first());
        const QRect cell = list->visualRect(list->model()->index(list->indexOfTopLevelItem(found.first()), 1));
        // A double-click follows a click on the same cell, as the view expects.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // setCurrentIndex() does not emit activated(), which Qt keeps for the user's own choice, so it
    // is emitted by hand. This also covers choosing the interval already shown, where the index
    // does not change.
    void choose(int index)
    {
        auto* combo = child<QComboBox>("intervalCombo");
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    void clickOk() { child<QPushButton>("okButton")->click(); }

    // Takes the requests out of the log, so each call returns only those since the previous one.
    Requests sent() { return m_bench->takeRequests(); }
    // Counts without taking, so the export callback does not disturb the later sent().
    int pendingRequests() { return static_cast<int>(m_bench->network().requestLog().texts(0).size()); }

    Names recordNames() const
    {
        Names names;
        m_records->GetController(0).GetLoggedNames(names);
        return names;
    }

    // Only the first loggedCount names are in force; entries beyond the count are cut off.
    Names simNames()
    {
        return m_bench->withController([](sim::ControllerState& state) {
            return Names(state.loggedNames.begin(), state.loggedNames.begin() + state.loggedCount);
        });
    }

    // The number of records depends on the record size, so the controller's current count of
    // variables is passed along.
    int logRecords()
    {
        return m_bench->withController(
            [](sim::ControllerState& state) { return state.memory.recordCount(state.loggedCount); });
    }

    std::unique_ptr<ControllerBench> m_bench;
    std::unique_ptr<Moorwarden> m_records;
    std::unique_ptr<DlgConfigureLog> m_dialog;
    Names m_calls;
    QStringList m_eventLines;
    int m_exportResult = 1;
};

QTEST_MAIN(TestConfigureLog)
#include "test_configure_log.moc"
