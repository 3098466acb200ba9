// The grower's road to a controller's configuration in the program's own composition: the real
// application object and Control Panel with the Remote I/O window polling a simulated greenhouse;
// a right click on the window's list, "Configure controller" in its menu, and in the dialog the
// clock set to the PC's time, the program stopped and started again and a new logging interval.
// The controller then keeps what was written, and the requests are the catalogue's texts.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <string>
#include <vector>

#include "controller/dlgconfigurecontroller.h"
#include "greenhouseprogram.h"
#include "modalanswer.h"
#include "network.h"
#include "remoteiomenu.h"
#include "remoteio/dlgmonitorandremoteio.h"
#include "screenshot.h"
#include "shelltestsupport.h"
#include "widgets/clistctrlremoteio.h"
#include "widgets/messagebox.h"

using namespace vireloom;
using namespace std::chrono_literals;

namespace {

constexpr int kWaitMs = 15000;

std::vector<std::string> writesOf(sim::Network& network)
{
    std::vector<std::string> writes;
    for (const std::string& text : network.requestLog().texts(0)) {
        if (text.rfind("<9 ", 0) == 0 || text.rfind("<33 ", 0) == 0 || text.rfind("<35 ", 0) == 0)
            writes.push_back(text);
    }
    return writes;
}

} // namespace

class TestConfigureControllerOnApplication : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { MessageBox::setTestMode(true); }
    void cleanupTestCase() { MessageBox::setTestMode(false); }

    void fromTheRemoteIoMenuTheGrowerSetsClockProgramAndInterval()
    {
        sim::NetworkOptions options;
        options.strict = true;
        sim::Network greenhouse(sim::NetworkDescription::demo(), options);
        greenhouse.start();
        const std::string address = greenhouse.controllerAddress(0);

        test::FakeClock pc(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)).toSecsSinceEpoch());
        test::GreenhouseProgram program({"Propagation (" + address + ")"}, &pc);

        bool menuChosen = false;
        bool dialogWalked = false;
        QString capacityAfter;
        const int result = program.Run([&](DlgControlPanel&, DlgMonitorAndRemoteIO& window) {
            test::chooseFromContextMenu(QStringLiteral("Configure &controller (Propagation)"), &menuChosen);
            test::whenModal<DlgConfigureController>([&](DlgConfigureController& dialog) {
                auto* capacity = dialog.findChild<QLabel*>(QStringLiteral("capacityText"));
                if (!QTest::qWaitFor([&] { return !capacity->text().isEmpty(); }, kWaitMs)) {
                    dialog.reject();
                    return;
                }
                dialog.findChild<QPushButton*>(QStringLiteral("setToPcTimeButton"))->click();
                dialog.findChild<QPushButton*>(QStringLiteral("stopButton"))->click();
                dialog.findChild<QPushButton*>(QStringLiteral("runButton"))->click();
                auto* interval = dialog.findChild<QComboBox*>(QStringLiteral("intervalCombo"));
                interval->setCurrentIndex(6);
                emit interval->activated(6);
                capacityAfter = capacity->text();
                dialogWalked = test::saveScreenshot(dialog, QStringLiteral("configure-controller-from-remote-io.png"));
                dialog.findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
            });
            // The user's right click on the list opens the window's context menu.
            QWidget* list = window.List()->viewport();
            QTest::mouseClick(list, Qt::RightButton, {}, list->rect().center());
        });

        QCOMPARE(result, 1);
        QVERIFY(menuChosen);
        QVERIFY(dialogWalked);
        QCOMPARE(writesOf(greenhouse), (std::vector<std::string>{"<9 24 3 5 3 14 7 9 >", "<33 0>", "<33 1>", "<35 6>"}));
        QCOMPARE(greenhouse.requestLog().malformedCount(), 0);
        for (const MessageBox::Shown& shown : MessageBox::shown())
            QVERIFY2(shown.caption != QStringLiteral("Vireloom - Configure Controller"), qPrintable(shown.text));
        // The controller keeps what was written: it runs, logs hourly, and its clock stands near 14:07:09.
        const auto [running, interval, offset] = greenhouse.withController(0, [](sim::ControllerState& state) {
            return std::tuple((state.programFlags & 1) != 0, state.logInterval, state.clockOffset);
        });
        QVERIFY(running);
        QCOMPARE(interval, 6);
        QVERIFY(capacityAfter.contains(QStringLiteral("total hours")));
        const auto controllerClock = greenhouse.clock().now() + offset;
        const auto written = std::chrono::sys_days{std::chrono::year(2024) / 3 / 5} + 14h + 7min + 9s;
        QVERIFY(controllerClock >= written && controllerClock < written + 60s);
    }
};

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    TestConfigureControllerOnApplication test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_configure_controller_on_application.moc"
