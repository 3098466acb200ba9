// The program editor on a simulated controller, as the grower uses it: the first read lists what
// the controller runs, a download is confirmed before the program starts (and leaves it stopped
// when it is not), the upload tells each way the controller can fail it, Check program counts
// every symbol among the named module points, and program files keep their lines.
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <array>

#include "VireloomCode.h"
#include "programbench.h"
#include "screenshot.h"
#include "widgets/filedialog.h"
#include "widgets/messagebox.h"

using namespace vireloom;
using test::ProgramBench;
using Icon = MessageBox::Icon;

namespace {

// Upper limit in milliseconds for the first read; a read that finishes sooner ends the wait at
// once.
constexpr int kWaitMs = 15000;

// Declares three variables, so the names end at index 3 when they are sent. With setpoint 21 and
// band 1 the heater goes on below 20 and off above 21, and keeps its state in between; starts
// counts the changes from off to on. Fan1 runs above 25.
const QString kProgram = QStringLiteral(
    "// Propagation house, cooler nights\n"
    "input AirTemp;\n"
    "output Heater, Fan1;\n"
    "var setpoint = 21, band = 1, starts;\n"
    "if (AirTemp < setpoint - band) {\n"
    "    if (!Heater) starts = starts + 1;\n"
    "    Heater = 1;\n"
    "} else if (AirTemp > setpoint) Heater = 0;\n"
    "Fan1 = AirTemp > setpoint + 4;\n");

using Image = std::array<uint8_t, 4096>;

// Compiles the text within the test to get the bytes the controller ought to hold. The variables
// are fetched right after the compile, since Code_GetVariables is given no program text. A text
// that does not compile only logs a warning, and the image is returned as it stands.
Image compiled(const QString& text, QStringList* variables = nullptr)
{
    Image image{};
    QString message;
    if (Code_EmitCode(text, message, image, nullptr) < 0)
        qWarning("not compiled: %s", qPrintable(message));
    QStringList inputs, outputs, reserved, names;
    Code_GetVariables(inputs, outputs, reserved, names);
    if (variables != nullptr)
        *variables = names;
    return image;
}

// Puts the controller's pages one after the other, page n at offset n * 256, so that they compare
// with a compiled image. Bytes beyond the last page stay 0. The image has room for 16 pages, and
// more must not be in state.code.
Image controllerImage(sim::ControllerState& state)
{
    Image image{};
    for (size_t page = 0; page < state.code.size(); ++page)
        std::copy(state.code[page].begin(), state.code[page].end(), image.begin() + page * 256);
    return image;
}

// Finds a widget by its object name. A wrong name or type ends the program through qFatal, so
// callers can use the result without checking for null.
template <typename Widget>
Widget* child(QWidget& dialog, const char* name)
{
    auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
    if (widget == nullptr)
        qFatal("no child %s", name);
    return widget;
}

QString editText(DlgConfigureCode& editor)
{
    return child<QPlainTextEdit>(editor, "programEdit")->toPlainText();
}

// setPlainText also clears the undo history of the edit, so what a later Undo brings back can only
// be from after this call.
void setEditText(DlgConfigureCode& editor, const QString& text)
{
    child<QPlainTextEdit>(editor, "programEdit")->setPlainText(text);
}

// click() runs the connected slots before it returns, so the tests look at boxes and edit text
// directly afterwards. A disabled button ignores it.
void click(DlgConfigureCode& editor, const char* button)
{
    child<QPushButton>(editor, button)->click();
}

// Shows the editor and waits for its first read. wait() counts only signals that arrive while it
// runs the event loop, so the read has to finish there and not inside show(). Returns false when
// kWaitMs passes without the signal.
bool opened(DlgConfigureCode& editor)
{
    QSignalSpy finished(&editor, &DlgConfigureCode::firstReadFinished);
    editor.show();
    return finished.wait(kWaitMs);
}

// The blank after the 1 keeps the match to the start request; a stop begins with "<33 0 ".
bool anyStartOnTheWire(const std::vector<std::string>& requests)
{
    return std::any_of(requests.begin(), requests.end(), [](const std::string& t) { return t.starts_with("<33 1 "); });
}

struct Box {
    Icon icon;
    QString caption;
    QString text;
};

// Hands over the recorded boxes and empties the record, so each call returns what was shown since
// the previous one. A test that skips a call would find older boxes mixed into its next check.
QList<Box> shownBoxes()
{
    QList<Box> boxes;
    for (const MessageBox::Shown& shown : MessageBox::shown())
        boxes.append({shown.icon, shown.caption, shown.text});
    MessageBox::clearShown();
    return boxes;
}

} // namespace

// Qt Test calls init and cleanup around each test function, and around each row of those that have
// a _data function. The tests build their own ProgramBench, so controller, records and faults do
// not carry over; the recorded boxes and file questions are static and are cleared in init.
class TestProgramEditor : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        MessageBox::setTestMode(true);
        MessageBox::clearShown();
        FileDialog::setTestMode(true);
        FileDialog::clearAsked();
    }

    // Runs after a failed test as well, so the test modes do not stay on.
    void cleanup()
    {
        MessageBox::setTestMode(false);
        FileDialog::setTestMode(false);
    }

    void openingListsWhatTheControllerRuns()
    {
        ProgramBench bench;
        auto editor = bench.editor();
        QVERIFY(opened(*editor));

        QCOMPARE(editor->windowTitle(), QStringLiteral("Vireloom Configure Controller Code"));
        QCOMPARE(child<QLabel>(*editor, "titleLabel")->text(),
                 QStringLiteral("Controller \"Propagation\"  at IP address %1").arg(QString::fromStdString(bench.address())));
        const QString listing = editText(*editor);
        QVERIFY2(listing.contains(QStringLiteral("input AirTemp, AirRh;")), qPrintable(listing));
        // The edit works with plain line feeds; a carriage return left in the listing would show
        // up here.
        QVERIFY(!listing.contains(QLatin1Char('\r')));
        QVERIFY(child<QPushButton>(*editor, "runButton")->isChecked());
        // No peek dialog in this build: Peek waits with its reason.
        QVERIFY(!child<QPushButton>(*editor, "peekButton")->isEnabled());
        QVERIFY(shownBoxes().isEmpty());
        // The clock first, then the program; the record was refreshed since it had not been read.
        const auto requests = bench.takeRequests();
        QCOMPARE(requests.front(), std::string("<8>"));
        QVERIFY(std::find(requests.begin(), requests.end(), "<17>") != requests.end());
        // The names are asked for from index 0 exactly once, so the first read does not fetch them
        // twice.
        QCOMPARE(std::count(requests.begin(), requests.end(), "<42 0>"), 1);
        QCOMPARE(bench.network().requestLog().malformedCount(), 0);
        QVERIFY(test::saveScreenshot(*editor, QStringLiteral("program-editor.png")));
    }

    // Sends a program, compares the controller's memory with a compile of the same text, then
    // reads it back. The round trip is judged by bytes and names and not by the text, which may
    // come back laid out differently.
    void downloadThenUploadGivesTheSameImageAndNames()
    {
        ProgramBench bench;
        auto editor = bench.editor();
        QVERIFY(opened(*editor));
        // Drops the requests of the first read, so the positions checked below count from the
        // start of the download.
        bench.takeRequests();

        setEditText(*editor, kProgram);
        click(*editor, "downloadButton");
        QVERIFY(shownBoxes().isEmpty());
        QStringList names;
        const Image sent = compiled(kProgram, &names);
        QCOMPARE(names, (QStringList{QStringLiteral("setpoint"), QStringLiteral("band"), QStringLiteral("starts")}));
        // The values are copied out inside the callback, so the checks below work on a snapshot
        // and not on the live controller state. Running means both that a program is loaded and
        // that bit 0 of the flags is set.
        const auto [image, running, controllerNames, pages] = bench.withController([](sim::ControllerState& state) {
            return std::tuple(controllerImage(state), state.runtime.loaded.has_value() && (state.programFlags & 1),
                              state.programNames, state.programPages);
        });
        QVERIFY(image == sent);
        QVERIFY(running);
        QCOMPARE(controllerNames, (std::vector<std::string>{"setpoint", "band", "starts"}));
        // The write part, then the start: one start, after the last name.
        const auto requests = bench.takeRequests();
        // Position 1, because the download first asks for the code options with <32>.
        QCOMPARE(requests[1], "<33 0 " + std::to_string(pages) + ">");
        // The start is last but one; the <32> that confirms it follows.
        QCOMPARE(requests[requests.size() - 2], "<33 1 " + std::to_string(pages) + ">");
        // Three names take the indexes 0 to 2, so the end of the list carries 3.
        QCOMPARE(requests[requests.size() - 3], std::string("<44 3  0>"));

        // Text that differs from the program proves that the listing below was really read from
        // the controller.
        setEditText(*editor, QStringLiteral("edited, not saved"));
        click(*editor, "readFromControllerButton");
        const QString listing = editText(*editor);
        QStringList listedNames;
        // Compiling the listing again must give the same 4096 bytes, including the unused ones
        // after the program.
        QVERIFY2(compiled(listing, &listedNames) == sent, qPrintable(listing));
        QCOMPARE(listedNames, names);
        QVERIFY(child<QPushButton>(*editor, "runButton")->isChecked());
        // The text the upload replaced comes back with Undo.
        child<QPlainTextEdit>(*editor, "programEdit")->undo();
        QCOMPARE(editText(*editor), QStringLiteral("edited, not saved"));
        QCOMPARE(bench.network().requestLog().malformedCount(), 0);
    }

    // Each row names the request number the fault acts on and the kind of fault. They hit three
    // stages of the write part: the check of the sums, a page and a name.
    void aDownloadNotConfirmedLeavesTheProgramStopped_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("knob");
        QTest::newRow("page sums cut to their low byte") << 32 << QStringLiteral("corruptPageSum");
        QTest::newRow("a page write lost") << 39 << QStringLiteral("drop");
        QTest::newRow("a name refused") << 44 << QStringLiteral("replace");
    }

    // Whichever write fails, the user sees one and the same warning, no start goes out, and the
    // controller stays stopped because the stop at the head of the download was already carried
    // out.
    void aDownloadNotConfirmedLeavesTheProgramStopped()
    {
        QFETCH(int, command);
        QFETCH(QString, knob);
        ProgramBench bench;
        auto editor = bench.editor();
        QVERIFY(opened(*editor));
        setEditText(*editor, kProgram);
        // Emptied before the faults are set, so the requests checked below, the last one included,
        // come from the download.
        bench.takeRequests();
        sim::Faults faults = ProgramBench::fault(command);
        if (knob == QStringLiteral("corruptPageSum"))
            faults.corruptPageSum = sim::Faults::kAlways;
        else if (knob == QStringLiteral("drop"))
            faults.drop = sim::Faults::kAlways;
        else {
            faults.replace = 1;
            faults.replacement = "<ERR>";
        }
        // Set only after the first read, which has to succeed for the editor to open as usual.
        bench.setFaults(faults);

        click(*editor, "downloadButton");
        const QList<Box> boxes = shownBoxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].icon, Icon::Warning);
        QCOMPARE(boxes[0].caption, QStringLiteral("Vireloom - Download program"));
        QCOMPARE(boxes[0].text, QStringLiteral("Encountered problems while downloading the program.\r\n\r\n"
                                               "The controller may be busy.  Please try again."));
        const auto requests = bench.takeRequests();
        QVERIFY(!anyStartOnTheWire(requests));
        // Bit 0 of the flags is the running bit; it is read from the controller itself and not
        // from a reply, which the fault could have changed.
        QVERIFY(bench.withController([](sim::ControllerState& state) { return (state.programFlags & 1) == 0; }));
        // The switch is the user's: the download does not change it.
        QVERIFY(child<QPushButton>(*editor, "runButton")->isChecked());
        if (knob == QStringLiteral("drop")) // nothing after the request left unanswered
            QVERIFY(requests.back().starts_with("<39 "));
    }

    void whatDoesNotCompileOrFitIsNeverSent()
    {
        ProgramBench bench;
        auto editor = bench.editor();
        QVERIFY(opened(*editor));
        bench.takeRequests();
        setEditText(*editor, QStringLiteral("output Fan1;\nFan1 = nothing;"));
        click(*editor, "downloadButton");
        const QList<Box> boxes = shownBoxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].icon, Icon::NoIcon);
        QCOMPARE(boxes[0].caption, QStringLiteral("Vireloom - download program"));
        QVERIFY2(boxes[0].text.startsWith(QStringLiteral("Line 2: ")), qPrintable(boxes[0].text));
        QVERIFY(bench.takeRequests().empty());
    }

    // Goes through the check three times: with faulty symbols, with a program whose symbols are
    // each found once, and with one that does not compile.
    void checkProgramCountsEverySymbolAmongTheModulePoints()
    {
        ProgramBench bench;
        // A second module names Fan1 too; the record is not in the network manager yet.
        bench.withController([](sim::ControllerState& state) {
            // The second module has to own a point called Shade, because the result of find is
            // used without a test for end().
            auto& names = state.modules[1].names;
            *std::find(names.begin(), names.end(), std::string("Shade")) = "Fan1";
        });
        Moorwarden& records = bench.records();
        // With empty records the check itself must add the controller and read its modules before
        // it can look up a symbol. The editor is not shown in this test, so no first read does it
        // beforehand.
        records.Clear();
        auto editor = bench.editor();
        // AirTemp and Heater are found once and get no box. airrh differs from the controller's
        // AirRh only in case, which is enough to make it unknown.
        setEditText(*editor, QStringLiteral("input AirTemp, NoSuchSensor, airrh;\noutput Fan1, Heater;\n"));
        click(*editor, "checkProgramButton");
        const QList<Box> boxes = shownBoxes();
        // One box of information comes first, then one for each faulty symbol in the order of the
        // program: 1 + 3 = 4.
        QCOMPARE(boxes.size(), 4);
        QCOMPARE(boxes[0].icon, Icon::Information);
        QCOMPARE(boxes[0].caption, QStringLiteral("Vireloom - check program"));
        const QStringList faults = {boxes[1].text, boxes[2].text, boxes[3].text};
        QCOMPARE(faults, (QStringList{QStringLiteral("Symbol \"NoSuchSensor\" is not defined in any of the modules."),
                                      QStringLiteral("Symbol \"airrh\" is not defined in any of the modules."),
                                      QStringLiteral("Multiple definitions of the symbol \"Fan1\" are found.")}));
        for (int i = 1; i < 4; ++i) {
            QCOMPARE(boxes[i].icon, Icon::Warning);
            QCOMPARE(boxes[i].caption, QStringLiteral("Vireloom - error"));
        }
        // Added to the network manager and read.
        QCOMPARE(records.Count(), 1);
        // The result is the position in the records, 0 for the only entry.
        QCOMPARE(records.FindController(ProgramBench::kName, bench.address()), 0);

        setEditText(*editor, QStringLiteral("input AirTemp, AirRh;\noutput Heater, Mist1;\n"));
        click(*editor, "checkProgramButton");
        const QList<Box> verified = shownBoxes();
        // The information box is followed by a single success box when no symbol is at fault.
        QCOMPARE(verified.size(), 2);
        QCOMPARE(verified[1].icon, Icon::Information);
        QCOMPARE(verified[1].caption, QStringLiteral("Vireloom - success"));
        QCOMPARE(verified[1].text, QStringLiteral("All symbols are verified."));

        // Heater is used without being declared, so the compile fails: one warning, no information
        // box before it, and no request to the controller.
        setEditText(*editor, QStringLiteral("input AirTemp;\nHeater = 1;\n"));
        bench.takeRequests();
        click(*editor, "checkProgramButton");
        const QList<Box> syntax = shownBoxes();
        QCOMPARE(syntax.size(), 1);
        QCOMPARE(syntax[0].icon, Icon::Warning);
        QVERIFY(bench.takeRequests().empty());
    }

    // The cleared records force the check to read the controller, which stays silent. The
    // information box still comes first; the error follows in place of any verdict on symbols.
    void checkProgramOfAControllerThatNeverAnswered()
    {
        ProgramBench bench;
        bench.records().Clear();
        sim::Faults silent;
        silent.silent = true;
        bench.setFaults(silent);
        auto editor = bench.editor();
        setEditText(*editor, QStringLiteral("input AirTemp;\n"));
        click(*editor, "checkProgramButton");
        const QList<Box> boxes = shownBoxes();
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes[1].caption, QStringLiteral("Vireloom - error"));
        QCOMPARE(boxes[1].text, QStringLiteral("Cannot communicate with the controller."));
    }

    // Each row gives the fault, the whole text expected in the edit and the position expected of
    // the run/stop switch. The failures that may pass share the advice in tail; a program that is
    // too long or not loaded gets its text without it.
    void theUploadTellsEachFailureInTheEdit_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("knob");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("switchShown");
        const QString tail = QStringLiteral("\nController may be busy.\nClick the button \"Read from controller\" to try again.");
        // The count is hexadecimal: 11 is 16 + 1 = 17 pages. The loop adds 17 sums so that the
        // reply is complete and fails for its length alone.
        QString seventeen = QStringLiteral("<1 11");
        for (int i = 0; i < 17; ++i)
            seventeen += QStringLiteral(" 0");
        seventeen += QLatin1Char('>');
        QTest::newRow("no answer to the code options") << 32 << QStringLiteral("drop") << QStringLiteral("") << QStringLiteral("Error : Cannot get code options...") + tail << QStringLiteral("run");
        // Flags without a page count are told in the same words as no answer at all. Bit 0 is set
        // in this reply, so the switch stays on run.
        QTest::newRow("the flags alone") << 32 << QStringLiteral("replace") << QStringLiteral("<1>") << QStringLiteral("Error : Cannot get code options...") + tail << QStringLiteral("run");
        // Three pages are announced but only one sum follows. The flags are still used: bit 0 is
        // clear, and the switch goes to stop although the upload fails.
        QTest::newRow("page sums missing") << 32 << QStringLiteral("replace") << QStringLiteral("<0 3 10>") << QStringLiteral("Error : Bad data...") + tail << QStringLiteral("stop");
        QTest::newRow("seventeen pages") << 32 << QStringLiteral("replace") << seventeen << QStringLiteral("Error : Program is too long.") << QStringLiteral("run");
        // 80 hexadecimal has bit 0 clear, hence stop. A count of 0 pages is no error, and the edit
        // gets a comment line in place of a listing.
        QTest::newRow("no program loaded") << 32 << QStringLiteral("replace") << QStringLiteral("<80 0>") << QStringLiteral("// no program loaded...") << QStringLiteral("stop");
        QTest::newRow("a page of 258 numbers") << 38 << QStringLiteral("short") << QStringLiteral("") << QStringLiteral("Error : Bad data...") + tail << QStringLiteral("run");
        QTest::newRow("no answer to the pages") << 38 << QStringLiteral("drop") << QStringLiteral("") << QStringLiteral("Error : Cannot get code instructions...") + tail << QStringLiteral("run");
        QTest::newRow("no answer to the names") << 42 << QStringLiteral("drop") << QStringLiteral("") << QStringLiteral("Error : Cannot read parameters...") + tail << QStringLiteral("run");
    }

    // A failed upload writes its message over the listing in the edit and shows no box.
    void theUploadTellsEachFailureInTheEdit()
    {
        QFETCH(int, command);
        QFETCH(QString, knob);
        QFETCH(QString, reply);
        QFETCH(QString, text);
        QFETCH(QString, switchShown);
        ProgramBench bench;
        auto editor = bench.editor();
        QVERIFY(opened(*editor));
        // The switch shows what the controller last told; a reply without flags leaves it.
        QVERIFY(child<QPushButton>(*editor, "runButton")->isChecked());
        sim::Faults faults = ProgramBench::fault(command);
        if (knob == QStringLiteral("drop"))
            faults.drop = sim::Faults::kAlways;
        else if (knob == QStringLiteral("short")) {
            faults.shortReply = sim::Faults::kAlways;
            // Cuts the reply to the page request to 258 numbers, which the upload must turn down
            // as bad data.
            faults.shortKeep = 258;
        } else {
            faults.replace = sim::Faults::kAlways;
            faults.replacement = reply.toStdString();
        }
        bench.setFaults(faults);
        click(*editor, "readFromControllerButton");
        QCOMPARE(editText(*editor), text);
        QCOMPARE(child<QPushButton>(*editor, "runButton")->isChecked(), switchShown == QStringLiteral("run"));
        // Both buttons are checked, since run and stop must show opposite states.
        QCOMPARE(child<QPushButton>(*editor, "stopButton")->isChecked(), switchShown == QStringLiteral("stop"));
        QVERIFY(shownBoxes().isEmpty());
    }

    // The editor is opened for a name that the records do not hold. The first read still signals
    // its end, so opened() succeeds, but it ends in an error box and leaves the text in the edit
    // untouched.
    void aControllerOutsideTheRecordsIsNotContacted()
    {
        ProgramBench bench;
        auto editor = bench.editor("Elsewhere");
        setEditText(*editor, QStringLiteral("kept"));
        QVERIFY(opened(*editor));
        QCOMPARE(editText(*editor), QStringLiteral("kept"));
        const QList<Box> boxes = shownBoxes();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].caption, QStringLiteral("Vireloom - Error"));
        QCOMPARE(boxes[0].text, QStringLiteral("Cannot contact the controller."));
        QCOMPARE(bench.records().Count(), 1); // not added by the upload
    }

    // Three failures in a row: a clock read without an answer, a clock reply of six numbers and a
    // switch reply without a number. The two clock failures together give one box and one logged
    // event, and the switch adds the second box. ReadRTC returns 0 for both failed reads.
    void theClockAndTheSwitchTellFailuresInTheEditorsWords()
    {
        ProgramBench bench;
        auto editor = bench.editor();
        QVERIFY(opened(*editor));
        sim::Faults lost = ProgramBench::fault(8);
        lost.drop = 1;
        bench.setFaults(lost);
        QCOMPARE(editor->ReadRTC(), 0);
        sim::Faults six = ProgramBench::fault(8);
        six.replace = 1;
        six.replacement = "<2024 3 5 3 14 7>";
        bench.setFaults(six);
        QCOMPARE(editor->ReadRTC(), 0);
        sim::Faults noNumber = ProgramBench::fault(32);
        noNumber.replace = 1;
        // OK carries no flags to read, so the stop cannot be confirmed and the editor reports that
        // the settings were not changed.
        noNumber.replacement = "<OK>";
        bench.setFaults(noNumber);
        click(*editor, "stopButton");

        const QList<Box> boxes = shownBoxes();
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes[0].caption, QStringLiteral("Vireloom"));
        QCOMPARE(boxes[0].text, QStringLiteral("Cannot read the RTC (DlgConfigureCode::ReadRTC)."));
        QCOMPARE(boxes[1].text, QStringLiteral("Cannot change the program execution settings.\r\n\r\n"
                                               "The controller may be busy.  Please try again."));
        // Only the clock failure is logged; the switch failure is told in its box alone.
        QCOMPARE(bench.loggedEvents(), QStringList{QStringLiteral("Cannot read the RTC (DlgConfigureCode::ReadRTC).")});
    }

    // Saving and reading files, with line ends, a very long line, files that cannot be opened and
    // a cancelled dialog. The controller takes no part in it, as the empty list of requests at the
    // end confirms.
    void programFilesKeepTheirLines()
    {
        ProgramBench bench;
        auto editor = bench.editor();
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("night.qpf"));

        setEditText(*editor, QStringLiteral("a\n\nb"));
        // The answer for the file dialog has to be set before the click, because the slot asks for
        // it while click() runs.
        FileDialog::setNextAnswer(path);
        click(*editor, "saveToFileButton");
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // Each line is ended with CR LF, the empty one and the last one too, although the text in
        // the edit has no line feed after b.
        QCOMPARE(saved.readAll(), QByteArray("a\r\n\r\nb\r\n"));
        saved.close();
        QCOMPARE(FileDialog::asked().last().filter, QStringLiteral("Vireloom program files (*.qpf);;All files (*)"));

        // A long line comes back whole, LF files read as CR LF ones do.
        const QString longPath = folder.filePath(QStringLiteral("long.qpf"));
        QFile longFile(longPath);
        QVERIFY(longFile.open(QIODevice::WriteOnly));
        // Together with the leading "// " the first line is 200003 characters long and must come
        // back neither cut nor split.
        const QByteArray line(200000, 'x');
        longFile.write("// " + line + "\nvar a;\n");
        longFile.close();
        FileDialog::setNextAnswer(longPath);
        click(*editor, "readFromFileButton");
        // The line feed at the end of the file stays in the text, so the edit shows an empty last
        // line.
        QCOMPARE(editText(*editor), QStringLiteral("// %1\nvar a;\n").arg(QString::fromLatin1(line)));

        // Files that cannot be opened: the box, and the edit and the file as they were.
        setEditText(*editor, QStringLiteral("kept"));
        FileDialog::setNextAnswer(folder.filePath(QStringLiteral("missing.qpf")));
        click(*editor, "readFromFileButton");
        // Takes away the right to write, so the save below fails on opening. This needs a user who
        // is bound by file permissions.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
        FileDialog::setNextAnswer(path);
        click(*editor, "saveToFileButton");
        // An empty answer stands for a cancelled dialog and must pass without a box. That is why
        // three attempts lead to only two boxes.
        FileDialog::setNextAnswer(QString()); // cancelled
        click(*editor, "readFromFileButton");
        QCOMPARE(editText(*editor), QStringLiteral("kept"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The failed save must not have emptied or changed the file: it still holds what the first
        // save wrote.
        QCOMPARE(saved.readAll(), QByteArray("a\r\n\r\nb\r\n"));
        const QList<Box> boxes = shownBoxes();
        QCOMPARE(boxes.size(), 2);
        for (const Box& box : boxes) {
            QCOMPARE(box.icon, Icon::Critical);
            QCOMPARE(box.caption, QStringLiteral("Vireloom : error"));
            QCOMPARE(box.text, QStringLiteral("Cannot open program file."));
        }
        QVERIFY(bench.takeRequests().empty());
    }
};

// Supplies main() with the application object that the widgets need. The moc file is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestProgramEditor)
#include "test_program_editor.moc"
