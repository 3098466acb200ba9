// The grower's road to a controller's program in the program's own composition: the real
// application object and Control Panel with the Remote I/O window polling the simulated
// greenhouse; "Configure controller" from the window's menu, the program's Advanced, and in the
// editor a new program written, checked, downloaded and seen running in the greenhouse, read back
// from the controller, peeked at, and the code wizard run beside it without touching the
// editor's text; and the temperature template walked from the code wizard, its program copied
// back into the editor and checked there.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>

#include "controller/dlgconfigurecontroller.h"
#include "managerapp.h"
#include "modalanswer.h"
#include "network.h"
#include "panel/dlgcontrolpanel.h"
#include "process/dlgpeek.h"
#include "program/dlgconfigurecode.h"
#include "programviewfactory.h"
#include "quickprogramparts.h"
#include "remoteiomenu.h"
#include "remoteiowindow.h"
#include "remoteio/dlgmonitorandremoteio.h"
#include "screenshot.h"
#include "shelltestsupport.h"
#include "widgets/clistctrlremoteio.h"
#include "widgets/messagebox.h"
#include "workfilepath.h"

using namespace vireloom;

namespace {

// Upper limit for each wait below. qWaitFor returns as soon as its condition holds, so the full 15
// seconds pass only when a condition stays false.
constexpr int kWaitMs = 15000;

// Parts of this text are looked for again after the download: the var line and "Fan1 = 1;" in the
// listing, setpoint and band in the controller's state. With 20 and 2 the heater goes on below 18
// and off above 20, and between them keeps its state. Fan1 is set unconditionally, so the wait for
// it doesn't depend on the simulated temperature.
const QString kProgram = QStringLiteral(
    "// Propagation house: the fan on for the cuttings\n"
    "input AirTemp;\n"
    "output Heater, Fan1;\n"
    "var setpoint = 20, band = 2;\n"
    "if (AirTemp < setpoint - band) Heater = 1; else if (AirTemp > setpoint) Heater = 0;\n"
    "Fan1 = 1;\n");

// Searches the modules of controller 0 in order and gives the first point with that name. An
// unknown name gives 0, the same as a point standing at 0, so a misspelt name shows up as a wait
// that times out.
int16_t pointValue(sim::Network& greenhouse, const std::string& name)
{
    // The return type is spelled out because the final literal 0 would otherwise be deduced as
    // int, and a lambda's returns must all deduce the same type.
    return greenhouse.withController(0, [&name](sim::ControllerState& state) -> int16_t {
        for (const sim::ModuleState& module : state.modules) {
            // names and values are parallel arrays: the index is bounded by names alone, so values
            // must be at least as long.
            for (size_t point = 0; point < module.names.size(); ++point) {
                if (module.names[point] == name)
                    return module.values[point];
            }
        }
        return 0;
    });
}

// What the first walk saw, kept until the program has ended. QVERIFY and QCOMPARE fail by
// returning from the enclosing function, which inside a dialog's callback would leave the test
// running, so the walk records and the test slot judges. Steps that aren't reached leave empty
// strings and false flags, which the checks reject.
struct Walk {
    QStringList boxes;
    QString listing;
    QString generated;
    QString afterWizard;
    bool sawItRun = false;
    bool peeked = false;
    bool screenshot = false;
};

// Everything the grower does in the editor, in order.
void walkTheEditor(DlgConfigureCode& editor, sim::Network& greenhouse, Walk& walk)
{
    auto* edit = editor.findChild<QPlainTextEdit*>(QStringLiteral("programEdit"));
    const auto click = [&editor](const char* name) {
        editor.findChild<QPushButton*>(QString::fromLatin1(name))->click();
    };
    // The walk needs the controller's present program in the editor, so its first read must have
    // ended. If the text isn't there, the editor is closed to let the program finish, and the
    // untouched Walk fails the test.
    if (!edit->toPlainText().contains(QStringLiteral("input AirTemp"))) {
        editor.reject();
        return;
    }
    edit->setPlainText(kProgram);
    click("checkProgramButton");
    click("downloadButton");
    // The program assigns 1 but the wait is for -1, the value the simulated point holds once the
    // fan is on. The wait also keeps events running, so the greenhouse and the editor can go on
    // meanwhile.
    walk.sawItRun = QTest::qWaitFor([&] { return pointValue(greenhouse, "Fan1") == -1; }, kWaitMs);
    // The answer is armed before the click, because click() doesn't return while the modal dialog
    // it opens is waiting.
    test::whenModal<DlgPeek>([&walk](DlgPeek& peek) {
        walk.peeked = true;
        peek.accept();
    });
    click("peekButton");

    // Emptied first, so that whatever the editor holds after the read came from the controller and
    // isn't the text typed above.
    edit->clear();
    click("readFromControllerButton");
    walk.listing = edit->toPlainText();

    test::whenModalNamed(QStringLiteral("dlgCodeWizard"), [&walk](QDialog& host) {
        host.findChild<QLineEdit*>(QStringLiteral("moduleNameEdit"))->setText(QStringLiteral("Cuttings"));
        host.findChild<QPushButton*>(QStringLiteral("runButton"))->click();
        // Taken while the wizard is still open; its widgets can't be counted on after the close
        // button.
        walk.generated = host.findChild<QPlainTextEdit*>(QStringLiteral("programView"))->toPlainText();
        host.findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
    });
    click("codeWizardButton");
    // Compared later with the listing, to show that generating code in the wizard leaves the
    // editor alone.
    walk.afterWizard = edit->toPlainText();
    walk.screenshot = test::saveScreenshot(editor, QStringLiteral("program-editor-from-configure-controller.png"));
    for (const MessageBox::Shown& shown : MessageBox::shown())
        walk.boxes.append(shown.caption + QStringLiteral(": ") + shown.text);
    // Closing the editor lets the click on Advanced in runTheEditor return, and with it the rest
    // of the way out.
    click("closeButton");
}

// The temperature template as the grower walks it: every input and output of the controller
// chosen, one boundary typed, the module's notes kept; Finish.
void walkTheTemperatureTemplate(QDialog& sheet, QStringList& pages)
{
    const auto page = [&sheet](const char* name) { return sheet.findChild<QWidget*>(QString::fromLatin1(name)); };
    const auto press = [&sheet](const char* name) {
        sheet.findChild<QPushButton*>(QString::fromLatin1(name))->click();
    };
    // Both the inputs and the outputs page have a networkList and a copyButton, so the search
    // starts from the page; from the sheet it could find the other page's widgets.
    const auto chooseEverything = [&](const char* name) {
        QWidget* shown = page(name);
        auto* network = shown->findChild<QListWidget*>(QStringLiteral("networkList"));
        for (int row = 0; row < network->count(); ++row)
            network->item(row)->setSelected(true);
        shown->findChild<QPushButton*>(QStringLiteral("copyButton"))->click();
        // The title changes with the page, so it is noted before Next is pressed.
        pages << sheet.windowTitle();
        press("nextButton");
    };
    // The calls follow the sheet's page order, inputs, outputs, settings, code generation, which
    // gives the four titles the test compares.
    chooseEverything("ppInputs");
    chooseEverything("ppOutputs");
    page("ppSettings")->findChild<QLineEdit*>(QStringLiteral("boundaryEdit1"))->setText(QStringLiteral("18"));
    pages << sheet.windowTitle();
    press("nextButton");
    pages << sheet.windowTitle();
    (void)test::saveScreenshot(sheet, QStringLiteral("code-wizard-temperature-finish.png"));
    press("finishButton");
}

// Texts meant to be compared in pairs: regenerated and pasted with generated, textAfterWizard with
// textBefore.
struct TemplateWalk {
    QStringList pages;
    QString generated;
    QString regenerated;
    QString pasted;
    QString textBefore;
    QString textAfterWizard;
    QStringList boxes;
};

// From the editor: the code wizard, the temperature template run for a module whose work file is
// damaged, its program copied and pasted into the editor, which checks it.
void walkTheCodeWizard(DlgConfigureCode& editor, TemplateWalk& walk)
{
    auto* edit = editor.findChild<QPlainTextEdit*>(QStringLiteral("programEdit"));
    walk.textBefore = edit->toPlainText();
    test::whenModalNamed(QStringLiteral("dlgCodeWizard"), [&walk](QDialog& host) {
        const auto button = [&host](const char* name) {
            return host.findChild<QPushButton*>(QString::fromLatin1(name));
        };
        host.findChild<QLineEdit*>(QStringLiteral("moduleNameEdit"))->setText(QStringLiteral("Cuttings"));
        host.findChild<QPlainTextEdit*>(QStringLiteral("notesEdit"))->setPlainText(QStringLiteral("Propagation bench"));
        // Armed from inside the wizard's own answer, since the template sheet opens on top of the
        // wizard while the click on Run is still in progress.
        test::whenModalNamed(QStringLiteral("templateSheet"),
                             [&walk](QDialog& sheet) { walkTheTemperatureTemplate(sheet, walk.pages); });
        button("runButton")->click();
        auto* program = host.findChild<QPlainTextEdit*>(QStringLiteral("programView"));
        walk.generated = program->toPlainText();
        (void)test::saveScreenshot(host, QStringLiteral("code-wizard-temperature-program.png"));
        // Cleared so that equality with the first program proves Generate wrote it again.
        program->clear();
        button("generateButton")->click(); // only the code, from the work file just written
        walk.regenerated = program->toPlainText();
        // The program travels by the clipboard: copied here, pasted after the wizard has closed,
        // so nothing between may change the clipboard.
        button("copyButton")->click();
        button("closeButton")->click();
    });
    editor.findChild<QPushButton*>(QStringLiteral("codeWizardButton"))->click();
    // Read before the paste, while a difference could only come from the wizard.
    walk.textAfterWizard = edit->toPlainText();
    // Selecting everything makes the paste replace the old program; otherwise it would be inserted
    // into it.
    edit->selectAll();
    edit->paste();
    walk.pasted = edit->toPlainText();
    editor.findChild<QPushButton*>(QStringLiteral("checkProgramButton"))->click();
    (void)test::saveScreenshot(editor, QStringLiteral("program-editor-temperature-template.png"));
    for (const MessageBox::Shown& shown : MessageBox::shown())
        walk.boxes.append(shown.caption + QStringLiteral(": ") + shown.text);
    editor.findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
}

// The program's own composition against the greenhouse, \a templateLibrary alone in its code-wizard
// folder: the Remote I/O menu, Configure controller, the program's Advanced; \a walk gets the editor
// once its first read has ended. The program's result.
int runTheEditor(sim::Network& greenhouse, const QTemporaryDir& folder, const QString& templateLibrary,
                 std::function<void(DlgConfigureCode&)> walk, bool& editorOpened)
{
    const std::string address = greenhouse.controllerAddress(0);
    const QString templates = folder.filePath(QStringLiteral("templates"));
    QDir().mkpath(templates);
    // QFile::copy fails on a missing source and doesn't overwrite an existing file, so the folder
    // must be fresh. The -1 can't be mistaken for the 1 the tests expect.
    if (!QFile::copy(templateLibrary, QDir(templates).filePath(QFileInfo(templateLibrary).fileName())))
        return -1;
    const QString settingsPath = folder.filePath(QStringLiteral("Vireloom.conf"));
    {
        // The block ends the QSettings object's life, which writes pending values to disk before
        // the application reads the same file.
        QSettings settings(settingsPath, QSettings::IniFormat);
        settings.setValue(QStringLiteral("PC/Log folder"), folder.path());
        settings.setValue(QStringLiteral("PC/Code wizard folder"), templates);
        // The name before the brackets is the one the context menu shows, so it must agree with
        // "Configure &controller (Propagation)" below.
        settings.setValue(QStringLiteral("Controllers/Controller_0"),
                          QStringLiteral("Propagation (%1)").arg(QString::fromStdString(address)));
    }
    // Declared before the parts and the application, which receive its address, so it is destroyed
    // after them.
    test::MemorySecretStore secrets;
    ManagerApp::Parts parts = test::QuickProgramParts(settingsPath, folder.path(), &secrets);
    ManagerApp app(parts);

    return app.run({}, [&](ManagerApp& host) {
        ProgramViewFactory views(host);
        DlgControlPanel panel(host, views);
        panel.setStartupTimings({10, 50});
        // Queued before panel.Run(), so the walk begins once the event loop is turning. With the
        // panel as context it is dropped if the panel goes first.
        QTimer::singleShot(0, &panel, [&] {
            DlgMonitorAndRemoteIO* window = nullptr;
            (void)QTest::qWaitFor([&] {
                // Looked up anew on every poll, as the window appears some time after startup and
                // gets its rows later still.
                window = test::visibleRemoteIoWindow();
                return window != nullptr && window->List()->topLevelItemCount() > 0;
            }, kWaitMs);
            // Without the window the program is ended at once; editorOpened stays false and the
            // test fails instead of hanging.
            if (window == nullptr) {
                panel.OnExitProgram();
                return;
            }
            // The menu choice and the dialog answers are set up here, ahead of the right click
            // that sets them all off. Each inner answer is armed by the outer one just before the
            // button that needs it.
            test::chooseFromContextMenu(QStringLiteral("Configure &controller (Propagation)"));
            test::whenModal<DlgConfigureController>([&](DlgConfigureController& dialog) {
                auto* capacity = dialog.findChild<QLabel*>(QStringLiteral("capacityText"));
                (void)QTest::qWaitFor([&] { return !capacity->text().isEmpty(); }, kWaitMs);
                test::whenModal<DlgConfigureCode>([&](DlgConfigureCode& editor) {
                    editorOpened = true;
                    // The first read keeps the event loop turning behind its progress window:
                    // the walk starts once it has ended and its stack unwound.
                    const auto walkLater = [&] { QTimer::singleShot(0, &editor, [&] { walk(editor); }); };
                    // Empty text means the first read is still going on, so the walk waits for its
                    // signal. If the text is already there the signal may have passed, and waiting
                    // for it could last for good.
                    if (editor.findChild<QPlainTextEdit*>(QStringLiteral("programEdit"))->toPlainText().isEmpty())
                        QObject::connect(&editor, &DlgConfigureCode::firstReadFinished, &editor, walkLater);
                    else
                        walkLater();
                });
                dialog.findChild<QPushButton*>(QStringLiteral("programAdvancedButton"))->click();
                dialog.findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
            });
            // An item view receives its mouse events on the viewport, so the click is sent there
            // and not to the list itself.
            QWidget* list = window->List()->viewport();
            QTest::mouseClick(list, Qt::RightButton, {}, list->rect().center());
            // Reached after the menu and the dialogs opened from it have closed; it ends
            // panel.Run(), whose result becomes the program's.
            panel.OnExitProgram();
        });
        return panel.Run();
    });
}

} // namespace

// Each test has its own greenhouse and temporary folder, so neither sees the other's program,
// settings or work files.
class TestProgramEditorOnApplication : public QObject {
    Q_OBJECT

private slots:
    // The walks answer no message box and read them from MessageBox::shown() afterwards, so test
    // mode must be on before the first walk.
    void initTestCase() { MessageBox::setTestMode(true); }
    void cleanupTestCase() { MessageBox::setTestMode(false); }

    void theGrowerWritesChecksDownloadsAndReadsBackAProgram()
    {
        sim::NetworkOptions options;
        options.strict = true;
        sim::Network greenhouse(sim::NetworkDescription::demo(), options);
        greenhouse.start();
        QTemporaryDir folder;
        Walk walk;
        bool editorOpened = false;
        const int result = runTheEditor(greenhouse, folder, QStringLiteral(VIRELOOM_TEST_TEMPLATE),
                                        [&](DlgConfigureCode& editor) { walkTheEditor(editor, greenhouse, walk); },
                                        editorOpened);

        QCOMPARE(result, 1);
        QVERIFY(editorOpened);
        QVERIFY(walk.screenshot);
        // Checked before the boxes are indexed. Both come from Check; the download, the peek, the
        // read and the wizard add none.
        QCOMPARE(walk.boxes.size(), 2);
        QVERIFY2(walk.boxes[0].startsWith(QStringLiteral("Vireloom - check program: Syntax check passed")),
                 qPrintable(walk.boxes.join(QLatin1Char('\n'))));
        QCOMPARE(walk.boxes[1], QStringLiteral("Vireloom - success: All symbols are verified."));
        QVERIFY(walk.sawItRun);
        QVERIFY(walk.peeked);
        // Fragments are compared rather than the whole program, so the listing may differ from
        // what was typed elsewhere.
        QVERIFY2(walk.listing.contains(QStringLiteral("var setpoint = 20, band = 2;"))
                     && walk.listing.contains(QStringLiteral("Fan1 = 1;")),
                 qPrintable(walk.listing));
        // The code wizard's templates were asked with the program's names; the editor kept its text.
        QVERIFY2(walk.generated.contains(QStringLiteral("input AirTemp, LeafTemp")), qPrintable(walk.generated));
        QCOMPARE(walk.afterWizard, walk.listing);
        // The flag and the names are copied out as a pair, so they can be compared after
        // withController has returned. The lowest bit of programFlags is taken as "running".
        const auto [running, names] = greenhouse.withController(0, [](sim::ControllerState& state) {
            return std::pair((state.programFlags & 1) != 0, state.programNames);
        });
        QVERIFY(running);
        // The order counts too: the names must stand as the var line declares them.
        QCOMPARE(names, (std::vector<std::string>{"setpoint", "band"}));
        QCOMPARE(greenhouse.requestLog().malformedCount(), 0);
    }

    void theGrowerRunsTheTemperatureTemplateAndChecksItsProgram()
    {
        // The boxes are counted exactly below: two left over from the other test would make five
        // instead of three.
        MessageBox::clearShown();
        sim::Network greenhouse(sim::NetworkDescription::demo());
        greenhouse.start();
        QTemporaryDir folder;
        const QString library = QStringLiteral(VIRELOOM_TEMPERATURE_TEMPLATE);
        // The module's work file, as the code wizard names it, damaged: the wizard says so and goes on.
        const QString workFile = WorkFilePath::For(
            folder.path(), folder.filePath(QStringLiteral("templates/") + QFileInfo(library).fileName()),
            QStringLiteral("Cuttings"));
        // Written before the program starts, so the wizard meets it on its first run for
        // "Cuttings". The name typed in the walk must match the one used for this path.
        QFile damaged(workFile);
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        // Three bytes, where the file that Finish writes begins with four: 00 01 00 00.
        damaged.write(QByteArray::fromHex("000100")); // cut short inside its tag
        damaged.close();

        TemplateWalk walk;
        bool editorOpened = false;
        const int result = runTheEditor(greenhouse, folder, library,
                                        [&walk](DlgConfigureCode& editor) { walkTheCodeWizard(editor, walk); },
                                        editorOpened);

        QCOMPARE(result, 1);
        QVERIFY(editorOpened);
        // Compared exactly and in order; the settings title has "1.0" without the "v" of the other
        // three.
        QCOMPARE(walk.pages, (QStringList{QStringLiteral("Inputs -- Template : Temperature (v1.0)"),
                                          QStringLiteral("Outputs -- Template : Temperature (v1.0)"),
                                          QStringLiteral("Settings -- Template : Temperature (1.0)"),
                                          QStringLiteral("Code generation -- Template : Temperature (v1.0)")}));
        // The count guards the indexing below. One box is the wizard's complaint about the damaged
        // file, the other two come from Check.
        QVERIFY2(walk.boxes.size() == 3, qPrintable(walk.boxes.join(QLatin1Char('\n'))));
        QCOMPARE(walk.boxes[0], QStringLiteral("Vireloom Code Wizard: Bad template work file."));
        QVERIFY2(walk.boxes[1].startsWith(QStringLiteral("Vireloom - check program: Syntax check passed")),
                 qPrintable(walk.boxes[1]));
        QCOMPARE(walk.boxes[2], QStringLiteral("Vireloom - success: All symbols are verified."));
        // The program names the controller's variables, as the pages sorted them, and holds the
        // template's code.
        QVERIFY2(walk.generated.startsWith(QStringLiteral("// Cuttings\n// Propagation bench\ninput AirRh, AirTemp, BedRh,")),
                 qPrintable(walk.generated));
        QVERIFY2(walk.generated.contains(QStringLiteral("\noutput Bell, Chime, Fan1, Heater, "))
                     && walk.generated.endsWith(QStringLiteral(";\n// new code\n")),
                 qPrintable(walk.generated));
        // Generate took its input from the work file, so equality shows that the inputs, outputs
        // and notes survived being saved and loaded.
        QCOMPARE(walk.regenerated, walk.generated);
        QCOMPARE(walk.textAfterWizard, walk.textBefore);
        QCOMPARE(walk.pasted, walk.generated);
        // Finish wrote the module's work file anew.
        QFile written(workFile);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        // The four opening bytes are followed by a length byte, 8 for the eight letters of
        // "Cuttings", and then the name itself.
        QVERIFY(bytes.startsWith(QByteArray::fromHex("00010000") + char(8) + QByteArray("Cuttings")));
        QVERIFY(bytes.contains(QByteArray("Propagation bench")));
        // The typed 18 is hexadecimal 12, stored in four bytes with the lowest first.
        QVERIFY(bytes.contains(QByteArray::fromHex("12000000"))); // boundary 1: 18
    }
};

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // Windows and dialogs open and close throughout; by default, closing the last visible one
    // would ask the event loop to quit in the middle of a walk.
    QApplication::setQuitOnLastWindowClosed(false);
    TestProgramEditorOnApplication test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_program_editor_on_application.moc"
