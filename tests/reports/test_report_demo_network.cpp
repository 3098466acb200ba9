// The system report of the simulated demo greenhouse, read over loopback through the records.
#include "core/reads/recordreads.h"
#include "core/records/moorwarden.h"
#include "core/records/recordhost.h"
#include "core/reports/moorwardenreportnetwork.h"
#include "core/reports/systemreport.h"
#include "network.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "qtapplicationenvironment.h"

using namespace vireloom;

namespace {

// The exchanges keep the event loop of their thread turning.
const auto* const kApplication = ::testing::AddGlobalTestEnvironment(new vireloom::test::QtApplicationEnvironment);

// Stands in for the program's main window: it keeps the controller list in memory, and the status,
// refresh and wait cursor calls do nothing. The manager gets its list from entries, so a test
// fills them in before the report is generated.
class ListHost : public RecordHost {
public:
    std::vector<std::string> entries;
    void SetStatusText(const std::string&) override {}
    std::vector<std::string> ControllerList() const override { return entries; }
    void SetControllerList(const std::vector<std::string>& list) override { entries = list; }
    void PostRefreshView(int) override {}
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
};

TEST(ReportOfTheDemoNetwork, ListsEveryControllerThatGrantsAccessWithItsModules)
{
    sim::Network simulated;
    std::string error;
    // ASSERT ends the test here when the simulator fails to start, because every later step talks
    // to its controllers.
    ASSERT_TRUE(simulated.start(error)) << error;
    ListHost host;
    for (int i = 0; i < simulated.controllerCount(); ++i) {
        // The lambda returns the name by value, so the string stays valid after withController has
        // returned.
        const std::string name = simulated.withController(i, [](auto& controller) { return controller.name; });
        // An entry has the form "name (address)", for example "Propagation (" followed by the
        // simulator's address and ")".
        host.entries.push_back(name + " (" + simulated.controllerAddress(i) + ")");
    }
    // The manager is given plain pointers to the host and the reads. Both are declared before it
    // and so are destroyed after it; keep that order.
    RecordReads reads;
    Moorwarden manager;
    manager.SetHost(&host);
    manager.SetReads(&reads);
    MoorwardenReportNetwork network(manager);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.txt"));
    // A fixed time makes the heading predictable: 6 March 2006 was a Monday, and the hour is
    // printed in 24-hour form.
    ASSERT_EQ(SystemReport::Generate(path, network, QDateTime(QDate(2006, 3, 6), QTime(14, 30, 5))),
              SystemReport::Result::Written);
    QFile file(path);
    // Opened without the Text flag, so the CR LF pairs stay visible to the comparisons below.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray report = file.readAll();

    // The check stops after the address because a host name in parentheses may follow it.
    EXPECT_TRUE(report.startsWith("Vireloom Report\r\nGenerated on Monday, March 06, 2006 at 14:30:05\r\n\r\nThis PC : 127.0.0.1"));
    // The address is asked from the simulator, while the other lines are fixed by the demo
    // description. The HID is printed as eight lower-case hex digits.
    const QByteArray propagation = "Controller  : Propagation\r\nHID         : 00c0ffee\r\nVersion     : 2.10\r\nURL         : "
        + QByteArray::fromStdString(simulated.controllerAddress(0)) + "\r\nI/O modules : 3\r\n\r\nController Program :\r\n";
    EXPECT_TRUE(report.contains(propagation)) << report.constData();
    // The program it runs, listed back from its code pages.
    EXPECT_TRUE(report.contains(propagation + "input AirTemp, AirRh;\r\noutput Heater, VentUp, Mist1;\r\n"
                                              "var setpoint = 22, band = 2, mistOn = 75, ventAbove = 3, heatStarts;\r\n"
                                              "\r\nif (AirTemp < setpoint - band) {\r\n"))
        << report.constData();
    // Checks the end of the listing up to the next heading; the statements between the two
    // excerpts are not compared.
    EXPECT_TRUE(report.contains("} else if (AirTemp > setpoint) {\r\n    Heater = 0;\r\n"
                                "}\r\nVentUp = AirTemp > setpoint + ventAbove;\r\n"
                                "Mist1 = AirRh < mistOn && !Heater;\r\n\r\nLogged variables   :\r\n"))
        << report.constData();
    EXPECT_TRUE(report.contains("        Climate1          AirTemp            input      yes\r\n")) << report.constData();
    // The check ends before the input and output counts, so it holds whatever they are.
    EXPECT_TRUE(report.contains("\r\n\r\nModule      : Climate1\r\nHID         : 00a10001\r\nVersion     : 1.01\r\nI/O         : "));
    // The point names come from the module's plug-in.
    EXPECT_TRUE(report.contains("              Beeper              Horn  output   yes\r\n")) << report.constData();
    // Production is protected by passwords and nobody answers the prompt: no section for it.
    EXPECT_FALSE(report.contains("Controller  : Production"));
    // A refused controller does not end the report: others that grant access still get their
    // section.
    EXPECT_TRUE(report.contains("Controller  : Rooting\r\nHID         : 00c0fff2\r\n"));
    // The closing line has no line end after it.
    EXPECT_TRUE(report.endsWith("\r\nEnd of report..."));
}

} // namespace
