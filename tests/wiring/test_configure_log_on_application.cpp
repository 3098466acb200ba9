// The grower's road to a controller's data logging in the program's own composition: the real
// application object and Control Panel with the Remote I/O window polling the simulated
// greenhouse; "Configure controller" from the window's menu, Advanced in its data-logging box, and
// in the data-logging dialog one more variable logged and OK. The grower saves the log first: the
// History window's export writes the whole log to a file before the controller's log is reset
// and the new list is written, and the controller then logs the new list.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <string>
#include <vector>

#include "controller/dlgconfigurecontroller.h"
#include "greenhouseprogram.h"
#include "logging/dlgconfigurelog.h"
#include "modalanswer.h"
#include "network.h"
#include "remoteio/dlgmonitorandremoteio.h"
#include "remoteiomenu.h"
#include "screenshot.h"
#include "widgets/clistctrlremoteio.h"
#include "widgets/filedialog.h"
#include "widgets/messagebox.h"

using namespace vireloom;

namespace {

constexpr int kWaitMs = 15000;
using Names = std::vector<std::string>;

// The user's double-click on the Variable cell of \a variable.
bool doubleClickVariable(QTreeWidget& list, const QString& variable)
{
    const QList<QTreeWidgetItem*> found = list.findItems(variable, Qt::MatchExactly, 1);
    if (found.isEmpty())
        return false;
    list.scrollToItem(found.first());
    const QRect cell = list.visualRect(list.model()->index(list.indexOfTopLevelItem(found.first()), 1));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, cell.center());
    return true;
}

// Walks the data-logging dialog: LeafTemp logged too, OK, and "save the log first" answered Yes;
// with no file chosen (\a exportPath empty) the dialog stays open and the grower cancels it.
void walkDataLogging(DlgConfigureLog& dialog, const QString& exportPath, bool& walked)
{
    // The first read may be over before the dialog is handed here: its list tells.
    auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("variableList"));
    if (!QTest::qWaitFor([list] { return list->topLevelItemCount() > 0; }, kWaitMs)
        || !doubleClickVariable(*list, QStringLiteral("LeafTemp"))) {
        dialog.reject();
        return;
    }
    walked = test::saveScreenshot(dialog, QStringLiteral("configure-log-from-configure-controller.png"));
    MessageBox::setNextAnswer(QMessageBox::Yes);
    FileDialog::setNextAnswer(exportPath);
    dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    if (exportPath.isEmpty()) {
        walked = walked && dialog.isVisible();
        dialog.findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
    }
}

// The log pages read, the resets and the list writes since request \a from, in order.
std::vector<std::string> logWritesSince(sim::Network& greenhouse, size_t from)
{
    std::vector<std::string> writes;
    const std::vector<std::string> texts = greenhouse.requestLog().texts(0);
    for (size_t i = from; i < texts.size(); ++i) {
        const std::string& text = texts[i];
        if (text.rfind("<5 ", 0) == 0)
            writes.push_back("page");
        else if (text == "<36>" || text.rfind("<41 ", 0) == 0 || text.rfind("<35 ", 0) == 0)
            writes.push_back(text.substr(0, 4));
    }
    return writes;
}

} // namespace

class TestConfigureLogOnApplication : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        MessageBox::setTestMode(true);
        FileDialog::setTestMode(true);
    }
    void cleanupTestCase()
    {
        FileDialog::setTestMode(false);
        MessageBox::setTestMode(false);
    }

    void theGrowerLogsAnotherVariableAndSavesTheLogFirst_data()
    {
        QTest::addColumn<bool>("fileChosen");
        QTest::newRow("saved, then written") << true;
        QTest::newRow("save cancelled: nothing lost") << false;
    }

    void theGrowerLogsAnotherVariableAndSavesTheLogFirst()
    {
        QFETCH(bool, fileChosen);
        MessageBox::clearShown();
        sim::NetworkOptions options;
        options.strict = true;
        sim::Network greenhouse(sim::NetworkDescription::demo(), options);
        greenhouse.start();
        const std::string address = greenhouse.controllerAddress(0);
        const int recordsBefore = greenhouse.withController(
            0, [](sim::ControllerState& state) { return state.memory.recordCount(state.loggedCount); });

        test::GreenhouseProgram program({"Propagation (" + address + ")"});
        const QString exportPath = fileChosen ? program.filePath(QStringLiteral("propagation-log.txt")) : QString();

        bool menuChosen = false;
        bool controllerDialogShown = false;
        bool walked = false;
        size_t requestsBeforeOk = 0;
        const int result = program.Run([&](DlgControlPanel&, DlgMonitorAndRemoteIO& window) {
            test::chooseFromContextMenu(QStringLiteral("Configure &controller (Propagation)"), &menuChosen);
            test::whenModal<DlgConfigureController>([&](DlgConfigureController& controllerDialog) {
                controllerDialogShown = true;
                auto* advanced = controllerDialog.findChild<QPushButton*>(QStringLiteral("loggingAdvancedButton"));
                auto* capacity = controllerDialog.findChild<QLabel*>(QStringLiteral("capacityText"));
                if (!QTest::qWaitFor([capacity] { return !capacity->text().isEmpty(); }, kWaitMs)
                    || !advanced->isEnabled()) {
                    controllerDialog.reject();
                    return;
                }
                test::whenModal<DlgConfigureLog>([&](DlgConfigureLog& dialog) {
                    requestsBeforeOk = greenhouse.requestLog().texts(0).size();
                    walkDataLogging(dialog, exportPath, walked);
                });
                advanced->click();
                controllerDialog.findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
            });
            // The user's right click on the list opens the window's context menu.
            QWidget* list = window.List()->viewport();
            QTest::mouseClick(list, Qt::RightButton, {}, list->rect().center());
        });

        QCOMPARE(result, 1);
        QVERIFY(menuChosen);
        QVERIFY(controllerDialogShown);
        QVERIFY(walked);
        QCOMPARE(greenhouse.requestLog().malformedCount(), 0);
        for (const MessageBox::Shown& shown : MessageBox::shown())
            QVERIFY2(shown.icon == MessageBox::Icon::Question, qPrintable(shown.caption + QStringLiteral(": ") + shown.text));

        const auto [names, records] = greenhouse.withController(0, [](sim::ControllerState& state) {
            return std::pair(Names(state.loggedNames.begin(), state.loggedNames.begin() + state.loggedCount),
                             state.memory.recordCount(state.loggedCount));
        });
        const std::vector<std::string> afterOk = logWritesSince(greenhouse, requestsBeforeOk);
        if (!fileChosen) {
            // Nothing reached the controller: it keeps its log and its list.
            QVERIFY(afterOk.empty());
            QCOMPARE(names, (Names{"AirTemp", "AirRh", "Soil1"}));
            QVERIFY(records >= recordsBefore);
            return;
        }

        // The whole log is in the file: its heading and one line per record.
        QFile exported(exportPath);
        QVERIFY(exported.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = exported.readAll().split('\n');
        QVERIFY2(lines.size() > recordsBefore, qPrintable(QString::number(lines.size())));

        // After OK: pages of the export, then the reset, then the list; none of it before the export.
        const auto reset = std::find(afterOk.begin(), afterOk.end(), "<36>");
        QVERIFY(reset != afterOk.end());
        QVERIFY(std::find(afterOk.begin(), reset, "page") != reset);
        QCOMPARE(Names(reset, afterOk.end()), (Names{"<36>", "<41 ", "<41 ", "<41 ", "<41 ", "<35 "}));
        QCOMPARE(names, (Names{"AirTemp", "LeafTemp", "AirRh", "Soil1"}));
        QVERIFY(records < recordsBefore);
    }
};

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    TestConfigureLogOnApplication test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_configure_log_on_application.moc"
