// The grower's road to a controller's program in the program's own composition: the real
// application object and Control Panel with the Remote I/O window polling the simulated
// greenhouse; "Configure controller" from the window's menu, the program's Advanced, and in the
// editor a new program written, checked, downloaded and seen running in the greenhouse, read back
// from the controller, peeked at, and the code wizard run beside it without touching the
// editor's text.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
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
#include "remoteiomenu.h"
#include "remoteiowindow.h"
#include "remoteio/dlgmonitorandremoteio.h"
#include "screenshot.h"
#include "shelltestsupport.h"
#include "widgets/clistctrlremoteio.h"
#include "widgets/messagebox.h"

using namespace vireloom;
using namespace std::chrono_literals;

namespace {

constexpr int kWaitMs = 15000;

const QString kProgram = QStringLiteral(
    "// Propagation house: the fan on for the cuttings\n"
    "input AirTemp;\n"
    "output Heater, Fan1;\n"
    "var setpoint = 20, band = 2;\n"
    "if (AirTemp < setpoint - band) Heater = 1; else if (AirTemp > setpoint) Heater = 0;\n"
    "Fan1 = 1;\n");

int16_t pointValue(sim::Network& greenhouse, const std::string& name)
{
    return greenhouse.withController(0, [&name](sim::ControllerState& state) -> int16_t {
        for (const sim::ModuleState& module : state.modules) {
            for (size_t point = 0; point < module.names.size(); ++point) {
                if (module.names[point] == name)
                    return module.values[point];
            }
        }
        return 0;
    });
}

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
    if (!edit->toPlainText().contains(QStringLiteral("input AirTemp"))) {
        editor.reject();
        return;
    }
    edit->setPlainText(kProgram);
    click("checkProgramButton");
    click("downloadButton");
    walk.sawItRun = QTest::qWaitFor([&] { return pointValue(greenhouse, "Fan1") == -1; }, kWaitMs);
    test::whenModal<DlgPeek>([&walk](DlgPeek& peek) {
        walk.peeked = true;
        peek.accept();
    });
    click("peekButton");

    edit->clear();
    click("readFromControllerButton");
    walk.listing = edit->toPlainText();

    test::whenModalNamed(QStringLiteral("dlgCodeWizard"), [&walk](QDialog& host) {
        host.findChild<QLineEdit*>(QStringLiteral("moduleNameEdit"))->setText(QStringLiteral("Cuttings"));
        host.findChild<QPushButton*>(QStringLiteral("runButton"))->click();
        walk.generated = host.findChild<QPlainTextEdit*>(QStringLiteral("programView"))->toPlainText();
        host.findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
    });
    click("codeWizardButton");
    walk.afterWizard = edit->toPlainText();
    walk.screenshot = test::saveScreenshot(editor, QStringLiteral("program-editor-from-configure-controller.png"));
    for (const MessageBox::Shown& shown : MessageBox::shown())
        walk.boxes.append(shown.caption + QStringLiteral(": ") + shown.text);
    click("closeButton");
}

} // namespace

class TestProgramEditorOnApplication : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { MessageBox::setTestMode(true); }
    void cleanupTestCase() { MessageBox::setTestMode(false); }

    void theGrowerWritesChecksDownloadsAndReadsBackAProgram()
    {
        sim::NetworkOptions options;
        options.strict = true;
        sim::Network greenhouse(sim::NetworkDescription::demo(), options);
        greenhouse.start();
        const std::string address = greenhouse.controllerAddress(0);

        QTemporaryDir folder;
        const QString templates = folder.filePath(QStringLiteral("templates"));
        QDir().mkpath(templates);
        QVERIFY(QFile::copy(QStringLiteral(VIRELOOM_TEST_TEMPLATE), QDir(templates).filePath(QStringLiteral("libVireloomCwTest.so"))));
        const QString settingsPath = folder.filePath(QStringLiteral("Vireloom.conf"));
        {
            QSettings settings(settingsPath, QSettings::IniFormat);
            settings.setValue(QStringLiteral("PC/Log folder"), folder.path());
            settings.setValue(QStringLiteral("PC/Code wizard folder"), templates);
            settings.setValue(QStringLiteral("Controllers/Controller_0"),
                              QStringLiteral("Propagation (%1)").arg(QString::fromStdString(address)));
        }
        test::MemorySecretStore secrets;
        ManagerApp::Parts parts;
        parts.settingsFile = settingsPath;
        parts.secrets = &secrets;
        parts.instanceName = folder.filePath(QStringLiteral("instance"));
        parts.shutdownQuestion = [](QWidget*) { return true; };
        parts.threadPass = 20ms;
        parts.shutdownStep = 20ms;
        parts.showSplash = false;
        ManagerApp app(parts);

        Walk walk;
        bool editorOpened = false;
        const int result = app.run({}, [&](ManagerApp& host) {
            ProgramViewFactory views(host);
            DlgControlPanel panel(host, views);
            panel.setStartupTimings({10, 50});
            QTimer::singleShot(0, &panel, [&] {
                DlgMonitorAndRemoteIO* window = nullptr;
                (void)QTest::qWaitFor([&] {
                    window = test::visibleRemoteIoWindow();
                    return window != nullptr && window->List()->topLevelItemCount() > 0;
                }, kWaitMs);
                if (window == nullptr) {
                    panel.OnExitProgram();
                    return;
                }
                test::chooseFromContextMenu(QStringLiteral("Configure &controller (Propagation)"));
                test::whenModal<DlgConfigureController>([&](DlgConfigureController& dialog) {
                    auto* capacity = dialog.findChild<QLabel*>(QStringLiteral("capacityText"));
                    (void)QTest::qWaitFor([&] { return !capacity->text().isEmpty(); }, kWaitMs);
                    test::whenModal<DlgConfigureCode>([&](DlgConfigureCode& editor) {
                        editorOpened = true;
                        // The first read keeps the event loop turning behind its progress window:
                        // the walk starts once it has ended and its stack unwound.
                        const auto walkLater = [&] {
                            QTimer::singleShot(0, &editor, [&] { walkTheEditor(editor, greenhouse, walk); });
                        };
                        if (editor.findChild<QPlainTextEdit*>(QStringLiteral("programEdit"))->toPlainText().isEmpty())
                            QObject::connect(&editor, &DlgConfigureCode::firstReadFinished, &editor, walkLater);
                        else
                            walkLater();
                    });
                    dialog.findChild<QPushButton*>(QStringLiteral("programAdvancedButton"))->click();
                    dialog.findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
                });
                QWidget* list = window->List()->viewport();
                QTest::mouseClick(list, Qt::RightButton, {}, list->rect().center());
                panel.OnExitProgram();
            });
            return panel.Run();
        });

        QCOMPARE(result, 1);
        QVERIFY(editorOpened);
        QVERIFY(walk.screenshot);
        QCOMPARE(walk.boxes.size(), 2);
        QVERIFY2(walk.boxes[0].startsWith(QStringLiteral("Vireloom - check program: Syntax check passed")),
                 qPrintable(walk.boxes.join(QLatin1Char('\n'))));
        QCOMPARE(walk.boxes[1], QStringLiteral("Vireloom - success: All symbols are verified."));
        QVERIFY(walk.sawItRun);
        QVERIFY(walk.peeked);
        QVERIFY2(walk.listing.contains(QStringLiteral("var setpoint = 20, band = 2;"))
                     && walk.listing.contains(QStringLiteral("Fan1 = 1;")),
                 qPrintable(walk.listing));
        // The code wizard's templates were asked with the program's names; the editor kept its text.
        QVERIFY2(walk.generated.contains(QStringLiteral("input AirTemp, LeafTemp")), qPrintable(walk.generated));
        QCOMPARE(walk.afterWizard, walk.listing);
        const auto [running, names] = greenhouse.withController(0, [](sim::ControllerState& state) {
            return std::pair((state.programFlags & 1) != 0, state.programNames);
        });
        QVERIFY(running);
        QCOMPARE(names, (std::vector<std::string>{"setpoint", "band"}));
        QCOMPARE(greenhouse.requestLog().malformedCount(), 0);
    }
};

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    TestProgramEditorOnApplication test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_program_editor_on_application.moc"
