// A graph over a simulated controller's log: both panes drawn from the records the controller wrote,
// the crosshair and its readout, the legend, the context menu's commands, the Y-axis format, and
// refreshes of a log that grew or was reset. Screenshots go to VIRELOOM_SCREENSHOT_DIR.

#include <QApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QCheckBox>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <memory>

#include "core/history/crosshairreadout.h"
#include "core/reads/recordreads.h"
#include "core/records/refreshflags.h"
#include "fakehistorywindow.h"
#include "history/dlgformaty.h"
#include "history/graphanalog.h"
#include "history/graphboolean.h"
#include "history/graphcolours.h"
#include "history/graphwnd.h"
#include "network.h"
#include "screenshot.h"
#include "widgets/messagebox.h"

using namespace vireloom;
using vireloom::test::FakeHistoryWindow;

namespace {

constexpr int kRecords = 288; // a day of five-minute records
// The mark as the log's signed 16-bit values hold it. A series may return another form, so the
// tests ask IsNoData instead of comparing with this.
constexpr int16_t kNoData = -32768;
// The order here fixes each variable's index for its series, legend button and colour: 1 is the
// fan, 3 the door, and 0, 2 and 4 are the analog ones. It differs from the log's own order, so a
// graph that matched by position instead of by name would show wrong values.
const QStringList kVariables = {QStringLiteral("AirTemp  (input)"), QStringLiteral("Fan1  (output)"),
                                QStringLiteral("AirRh  (input)"), QStringLiteral("Door1  (input)"),
                                QStringLiteral("LeafTemp  (input)")};

// One controller with one module. The order of loggedNames is also the order of the values in each
// record, so ValuesOf has to return its five values in the same order.
sim::NetworkDescription Greenhouse()
{
    sim::ModuleDescription combo;
    combo.type = 3;
    combo.revision = 3;
    combo.name = "Combo1";
    combo.hid = 0x00A30001;
    combo.pointNames = {"Siren", "Fan1", "Vent", "AirTemp", "LeafTemp", "AirRh", "Rh2", "Co2", "Door1", "Rain"};
    sim::ControllerDescription north;
    north.name = "North";
    north.hid = 0x00C00001;
    north.loggedNames = {"AirTemp", "LeafTemp", "AirRh", "Fan1", "Door1"};
    north.modules = {combo};
    sim::NetworkDescription network;
    network.controllers = {north};
    return network;
}

// Record k's values: a warm afternoon with a lone spike, a humidity sensor that drops out for a
// while, the fan on while it is warm, and a door opened every four hours (unread for a while).
std::vector<int16_t> ValuesOf(int k)
{
    // One full turn over the 288 records. The temperature is lowest at record 0, about 140, and
    // highest near record 144, about 260; the humidity starts at its peak of 750.
    const double day = 2 * M_PI * k / kRecords;
    // Record 100 is the lone spike. The last term adds 0, 1 or 2, so that neighbouring records
    // differ a little.
    const int airTemp = k == 100 ? 900 : 200 + static_cast<int>(60 * std::sin(day - M_PI / 2)) + k * 7 % 3;
    const int16_t airRh = k >= 150 && k < 170 ? kNoData : static_cast<int16_t>(600 + 150 * std::cos(day));
    // 48 records are four hours, and the door is open for the first 6 of them, half an hour.
    const int16_t door = k >= 200 && k < 210 ? kNoData : static_cast<int16_t>(k % 48 < 6);
    // The order of loggedNames: AirTemp, LeafTemp, AirRh, Fan1, Door1. The fan is kept off at
    // record 100, since the spike is no real warmth.
    return {static_cast<int16_t>(airTemp), static_cast<int16_t>(180 + 50 * std::sin(day - 1.2)), airRh,
            static_cast<int16_t>(airTemp > 230 && k != 100), door};
}

sim::LogMemory::Stamp StampOf(int k)
{
    // Record 287 falls at 23:55 on March 15 and record 288 at midnight on the 16th. The month is
    // fixed, so k has to stay below 4896, where the day would pass 31.
    const int minutes = 5 * k;
    return {2024, 3, 15 + minutes / 1440, minutes % 1440 / 60, minutes % 60};
}

// Asks for one exactly equal pixel anywhere in the image. It shows that a colour was drawn, not
// where or how much of it.
bool HasColour(const QImage& image, const QColor& colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

} // namespace

// Each test gets a fresh network, manager and history window from init, so a log that one test
// extends or resets does not reach the next.
class TestGraphWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void drawsBothPanesFromTheControllersLog();
    void crosshairFollowsTheMouseAcrossBothPanes();
    void legendSelectsAndClearsAVariable();
    void contextMenuCommandsReachTheHistoryWindowQueued();
    void formatYAppliesAManualRangeAndBackToAuto();
    void formatYChangesThatReadTheLogAgain();
    void tooManyVariablesAreRefused();
    void aVariableThatIsNotLoggedLeavesATitleOnly();
    void refreshFetchesTheNewPagesOnceForAllSeries();
    void refreshTakesOverALogThatWasReset();
    void aLongLogIsDrawnColumnByColumn();

private:
    void LogRecords(int from, int count);
    // Counts page requests since the network started. A test takes the number before a step and
    // compares it afterwards.
    int PageRequests() const;
    Controller& Record() { return m_manager->GetController(0); }
    // The same text names the controller to the manager in init and to the graph in MakeGraph, so
    // both must use this.
    QString Entry() const { return QString::fromStdString("North (" + m_network->controllerAddress(0) + ")"); }
    GraphWnd* MakeGraph(const QStringList& variables = kVariables);

    std::unique_ptr<sim::Network> m_network;
    RecordReads m_reads;
    std::unique_ptr<Moorwarden> m_manager;
    std::unique_ptr<FakeHistoryWindow> m_history;
};

void TestGraphWindow::initTestCase()
{
    // The expected dates and readouts are in UTC; tzset makes the C library take up the new
    // setting.
    qputenv("TZ", "UTC");
    tzset();
    // Message boxes are recorded instead of waiting for a click, and a test reads them through
    // MessageBox::shown().
    MessageBox::setTestMode(true);
}

void TestGraphWindow::init()
{
    // The network must be running before Entry() can give the controller's address, and the first
    // day is logged before the manager asks for anything.
    m_network = std::make_unique<sim::Network>(Greenhouse());
    std::string error;
    QVERIFY2(m_network->start(error), error.c_str());
    LogRecords(0, kRecords);
    m_manager = std::make_unique<Moorwarden>();
    m_manager->SetReads(&m_reads);
    QCOMPARE(m_manager->AddController(Entry().toStdString()), 1);
    QVERIFY(m_manager->Poll(0x9F00) > 0); // modules, point types, names and the logged names
    // Tells the controller's record how far the log reaches. Tests that log more call this again
    // before a refresh, or the graph would not learn of the new records.
    QCOMPARE(Record().RequestLogInfo(), 1);
    // The names read from the controller are handed back as the log's variable names, by which the
    // graph finds its series.
    std::vector<std::string> logged;
    Record().GetLoggedNames(logged);
    Record().SetLogVariableNames(logged);
    m_history = std::make_unique<FakeHistoryWindow>();
    m_history->resize(1000, 600);
    m_history->show();
    // Messages shown during the setup must not count in a test that checks how many appeared.
    MessageBox::clearShown();
}

void TestGraphWindow::cleanup()
{
    // From user to used: the graph in the history window refers to the manager, and the manager
    // talks to the network.
    m_history.reset();
    m_manager.reset();
    m_network.reset();
}

void TestGraphWindow::LogRecords(int from, int count)
{
    // The number k chooses the values and the time, not the place in the log: append puts each
    // record after the newest. After a reset, LogRecords(1000, 20) therefore makes ValuesOf(1000)
    // record 0.
    m_network->withController(0, [&](sim::ControllerState& s) {
        for (int k = from; k < from + count; ++k)
            s.memory.append(StampOf(k), ValuesOf(k));
    });
}

int TestGraphWindow::PageRequests() const
{
    int count = 0;
    for (const auto& text : m_network->requestLog().texts(0))
        count += text.rfind("<5 ", 0) == 0 ? 1 : 0;
    return count;
}

GraphWnd* TestGraphWindow::MakeGraph(const QStringList& variables)
{
    auto* graph = new GraphWnd(*m_manager, m_history.get(), m_history.get());
    // The fake window keeps the graph so that it can delete it on "Remove graph"; a test sees that
    // by the pointer turning null.
    m_history->graph = graph;
    // The graph has its size before Create reads the log, and Layout then places the panes in the
    // same rectangle.
    graph->setGeometry(0, 0, 1000, 600);
    graph->Create(Entry(), variables);
    graph->Layout(QRect(0, 0, 1000, 600), true);
    return graph;
}

void TestGraphWindow::drawsBothPanesFromTheControllersLog()
{
    GraphWnd* graph = MakeGraph();
    const GraphModel& model = graph->Model();
    QCOMPARE(model.RecordCount(), kRecords);
    QCOMPARE(model.AnalogCount(), 3);
    QCOMPARE(model.OnOffCount(), 2); // Fan1 an output, Door1 a digital input: on/off by their point types
    QVERIFY(model.Series(1).OnOff());
    QVERIFY(model.Series(3).OnOff());
    QVERIFY(!model.Series(2).OnOff());
    // The oldest record, the spike, a record inside the humidity gap and the newest. The spike
    // still reads 900 here: rejecting outliers affects the range, not the stored values.
    for (int k : {0, 100, 151, kRecords - 1}) {
        const std::vector<int16_t> written = ValuesOf(k);
        QCOMPARE(GraphSeries::IsNoData(model.Series(0).Value(k)), false);
        QCOMPARE(model.Series(0).Value(k), written[0]);
        QCOMPARE(GraphSeries::IsNoData(model.Series(2).Value(k)), written[2] == kNoData);
    }
    // The spike is no outlier of the range; the humidity gap does not count either.
    QVERIFY(model.ValueMaximum() < 900);
    // The humidity at record 0, 600 + 150 * cos(0), is the highest value left once the spike is
    // rejected.
    QCOMPARE(model.ValueMaximum(), 750);
    QVERIFY(graph->AnalogPane() != nullptr && graph->BooleanPane() != nullptr);
    // Two on/off variables need 40 pixels, and the analog pane gets the rest of the height. 150
    // pixels of the width lie outside the plot.
    QCOMPARE(graph->BooleanPane()->height(), 40);
    QCOMPARE(graph->AnalogPane()->height(), graph->contentsRect().height() - 40);
    QCOMPARE(graph->Model().PlotWidth(), graph->contentsRect().width() - 150);
    QCOMPARE(graph->LegendButton(4)->text(), QStringLiteral("LeafTemp"));

    const QImage analog = graph->AnalogPane()->grab().toImage();
    const QImage onOff = graph->BooleanPane()->grab().toImage();
    QVERIFY(HasColour(analog, GraphColours::Of(0)));
    QVERIFY(HasColour(analog, GraphColours::Of(4)));
    QVERIFY(!HasColour(analog, GraphColours::Of(1))); // the fan is not drawn as a line
    QVERIFY(HasColour(onOff, GraphColours::Of(1)));
    QVERIFY(HasColour(onOff, GraphColours::Off()));
    QVERIFY(test::saveScreenshot(*m_history, QStringLiteral("graph-both-panes.png")));

    // The status text arrives through the event loop, so this waits for it instead of comparing at
    // once.
    QTRY_COMPARE(m_history->LastStatus(), CrosshairReadout::Ready());
    int month = 0;
    int day = 0;
    graph->GetLastRecordDate(1, month, day);
    // Record 287, the newest, is from 23:55 on March 15, still the first day.
    QCOMPARE(month, 3);
    QCOMPARE(day, 15);
    QCOMPARE(graph->ControllerIndex(), 0);
    QCOMPARE(graph->ControllerName(), QStringLiteral("North"));
}

void TestGraphWindow::crosshairFollowsTheMouseAcrossBothPanes()
{
    GraphWnd* graph = MakeGraph();
    GraphAnalog* analog = graph->AnalogPane();
    GraphBoolean* onOff = graph->BooleanPane();
    const QPoint press(300, 200);
    QTest::mousePress(analog, Qt::LeftButton, {}, press);
    QCOMPARE(graph->Model().CrosshairMode(), GraphModel::Crosshair::FromAnalog);
    QVERIFY(analog->CrosshairShown());
    QVERIFY(onOff->CrosshairShown());
    QCOMPARE(onOff->CrosshairPosition().x(), press.x());
    // The expected text is built from the graph's own axis and scale at the pressed pixel, so the
    // test does not depend on the exact plot width.
    const int record = graph->Model().Axis().RecordAt(press.x());
    const QString readout = CrosshairReadout::Analog(graph->Model().TimeOf(record), analog->Scale().ValueAt(press.y()));
    QVERIFY(readout.startsWith(QStringLiteral("Friday, March 15, 2024 ")));
    QTRY_COMPARE(m_history->LastStatus(), readout);

    // Only the horizontal position is shared. The analog pane takes the whole point, while the
    // other pane follows in x.
    const QPoint moved(420, 260);
    QTest::mouseMove(analog, moved);
    QCOMPARE(analog->CrosshairPosition(), moved);
    QCOMPARE(onOff->CrosshairPosition().x(), moved.x());
    QVERIFY(test::saveScreenshot(*m_history, QStringLiteral("graph-crosshair.png")));
    QTest::mouseRelease(analog, Qt::LeftButton, {}, moved);
    QCOMPARE(graph->Model().CrosshairMode(), GraphModel::Crosshair::None);
    QVERIFY(!analog->CrosshairShown());
    QVERIFY(!onOff->CrosshairShown());
    QTRY_COMPARE(m_history->LastStatus(), CrosshairReadout::Ready());

    // Started in the on/off pane: a vertical line in both, the time alone in the readout.
    QTest::mousePress(onOff, Qt::LeftButton, {}, QPoint(500, 10));
    QCOMPARE(graph->Model().CrosshairMode(), GraphModel::Crosshair::FromOnOff);
    QCOMPARE(analog->CrosshairPosition().x(), 500);
    // The date with its trailing space takes 23 of the 30 characters, which leaves 7 for the time
    // and no room for a value.
    QTRY_COMPARE(m_history->LastStatus().size(), 30);
    QVERIFY(m_history->LastStatus().startsWith(QStringLiteral("Friday, March 15, 2024 ")));
    QTest::mouseRelease(onOff, Qt::LeftButton, {}, QPoint(500, 10));
    QVERIFY(!analog->CrosshairShown());

    // A rescale ends the crosshair mode.
    QTest::mousePress(analog, Qt::LeftButton, {}, press);
    // The button is still down here. The release below comes after the mode has ended and only
    // completes the press.
    analog->Rescale(true);
    QCOMPARE(graph->Model().CrosshairMode(), GraphModel::Crosshair::None);
    QTest::mouseRelease(analog, Qt::LeftButton, {}, press);
}

void TestGraphWindow::legendSelectsAndClearsAVariable()
{
    GraphWnd* graph = MakeGraph();
    QTest::mouseClick(graph->LegendButton(1), Qt::LeftButton);
    QCOMPARE(graph->Model().Selected(), 1);
    QVERIFY(graph->LegendButton(1)->isChecked());
    // At most one variable is selected, so choosing another must also release the first button. A
    // click on the selected one clears the selection to -1.
    QTest::mouseClick(graph->LegendButton(2), Qt::LeftButton);
    QCOMPARE(graph->Model().Selected(), 2);
    QVERIFY(!graph->LegendButton(1)->isChecked());
    QVERIFY(graph->LegendButton(2)->isChecked());
    QVERIFY(test::saveScreenshot(*m_history, QStringLiteral("graph-selected-variable.png")));
    QTest::mouseClick(graph->LegendButton(2), Qt::LeftButton);
    QCOMPARE(graph->Model().Selected(), -1);
    for (int k = 0; k < kVariables.size(); ++k)
        QVERIFY(!graph->LegendButton(k)->isChecked());
}

void TestGraphWindow::contextMenuCommandsReachTheHistoryWindowQueued()
{
    GraphWnd* graph = MakeGraph();
    // Item 496 reaches the window as command 1044, and the other three keep their numbers. The
    // window has to receive them in the order in which they were given.
    for (int item : {496, 497, 498, 499})
        graph->AnalogPane()->OnCommand(item);
    QVERIFY(m_history->commands.empty()); // none runs inside the pane's handler
    QTRY_COMPARE(m_history->commands, (std::vector<int>{1044, 497, 498, 499}));

    // "Remove graph": the history window deletes the graph once the pane's handler has returned.
    graph->AnalogPane()->OnCommand(500);
    QVERIFY(!m_history->graph.isNull());
    QTRY_VERIFY(m_history->graph.isNull());
}

void TestGraphWindow::formatYAppliesAManualRangeAndBackToAuto()
{
    GraphWnd* graph = MakeGraph();
    GraphAnalog* analog = graph->AnalogPane();
    const int autoLower = analog->Scale().Lower();
    const int autoUpper = analog->Scale().Upper();
    const int pages = PageRequests();

    // OnCommand(501) does not return until the dialog is closed, so the steps are queued first and
    // run inside the dialog's own event loop, where it is the active modal widget.
    QTimer::singleShot(0, this, [] {
        auto* dialog = qobject_cast<DlgFormatY*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        QCOMPARE(dialog->findChild<QSpinBox*>(QStringLiteral("minimum"))->isEnabled(), false);
        // click() toggles the box as a user would and so enables the two limits, which were greyed
        // while scaling was automatic.
        dialog->findChild<QCheckBox*>(QStringLiteral("autoScale"))->click();
        QVERIFY(dialog->findChild<QSpinBox*>(QStringLiteral("minimum"))->isEnabled());
        dialog->findChild<QSpinBox*>(QStringLiteral("minimum"))->setValue(100);
        dialog->findChild<QSpinBox*>(QStringLiteral("maximum"))->setValue(400);
        dialog->accept();
    });
    analog->OnCommand(501);
    QCOMPARE(analog->Scale().Lower(), 100);
    QCOMPARE(analog->Scale().Upper(), 400);
    QCOMPARE(graph->Model().ValueMinimum(), 100); // the graph takes the manual range
    QVERIFY(test::saveScreenshot(*m_history, QStringLiteral("graph-manual-range.png")));

    // Auto again: scaled to the data, not to the manual range the graph last took.
    QTimer::singleShot(0, this, [] {
        auto* dialog = qobject_cast<DlgFormatY*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        // The dialog opens with the range in use, so the earlier minimum of 100 is still there.
        QCOMPARE(dialog->findChild<QSpinBox*>(QStringLiteral("minimum"))->value(), 100);
        dialog->findChild<QCheckBox*>(QStringLiteral("autoScale"))->click();
        dialog->accept();
    });
    analog->OnCommand(501);
    QCOMPARE(analog->Scale().Lower(), autoLower);
    QCOMPARE(analog->Scale().Upper(), autoUpper);
    QCOMPARE(PageRequests(), pages); // nothing read from the controller

    // Cancel changes nothing.
    QTimer::singleShot(0, this, [] { QApplication::activeModalWidget()->close(); });
    analog->OnCommand(501);
    QCOMPARE(analog->Scale().Lower(), autoLower);
}

void TestGraphWindow::formatYChangesThatReadTheLogAgain()
{
    GraphWnd* graph = MakeGraph();
    GraphAnalog* analog = graph->AnalogPane();
    // These twelve records serve as the probe: the graph still counts 288 after a mere rescale and
    // 300 once it has read the log again. The log information is renewed first, so that they are
    // there to be found in both cases.
    LogRecords(kRecords, 12);
    QCOMPARE(Record().RequestLogInfo(), 1);

    // Only the filter switched off: a rescale, the graph keeps what it read.
    QTimer::singleShot(0, this, [] {
        auto* dialog = qobject_cast<DlgFormatY*>(QApplication::activeModalWidget());
        dialog->findChild<QCheckBox*>(QStringLiteral("filter"))->click();
        dialog->accept();
    });
    analog->OnCommand(501);
    QVERIFY(!graph->Model().Options().filter);
    QCOMPARE(graph->Model().RecordCount(), kRecords);

    // The outlier option changes the range throughout: the log is read again.
    QTimer::singleShot(0, this, [] {
        auto* dialog = qobject_cast<DlgFormatY*>(QApplication::activeModalWidget());
        dialog->findChild<QCheckBox*>(QStringLiteral("ignoreOutliers"))->click();
        dialog->accept();
    });
    analog->OnCommand(501);
    QCOMPARE(graph->Model().RecordCount(), kRecords + 12);
    // With outliers kept, the 900 of record 100 replaces the humidity's 750 as the top of the
    // range.
    QCOMPARE(graph->Model().ValueMaximum(), 900); // the spike counts now
}

void TestGraphWindow::tooManyVariablesAreRefused()
{
    // The five names repeat, so the same variable appears several times. Of the 16 that are kept,
    // indexes 1, 6 and 11 are the fan and 3, 8 and 13 the door, which makes the six on/off series;
    // the seventeenth is dropped with a message.
    QStringList variables;
    for (int i = 0; i < 17; ++i)
        variables.append(kVariables[i % kVariables.size()]);
    GraphWnd* graph = MakeGraph(variables);
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().front().text, QStringLiteral("Too many variables to fit in a single graph"));
    QCOMPARE(MessageBox::shown().front().caption, QStringLiteral("Vireloom"));
    QCOMPARE(graph->Model().SeriesCount(), 16);
    QCOMPARE(graph->Model().OnOffCount(), 6);
    QCOMPARE(graph->BooleanPane()->height(), 80);
    QVERIFY(graph->LegendButton(15) != nullptr);
    QVERIFY(test::saveScreenshot(*m_history, QStringLiteral("graph-sixteen-variables.png")));
}

void TestGraphWindow::aVariableThatIsNotLoggedLeavesATitleOnly()
{
    // One unknown name is enough to empty the whole graph, although AirTemp could be read.
    GraphWnd* graph = MakeGraph({QStringLiteral("AirTemp  (input)"), QStringLiteral("Nowhere  (input)")});
    QCOMPARE(graph->Model().RecordCount(), 0);
    QVERIFY(graph->AnalogPane() == nullptr);
    QVERIFY(graph->BooleanPane() == nullptr);
    QCOMPARE(graph->Model().PixelsPerRecord(), 0.0);
    // Starting from -1 shows that the call writes 0 to both when there is no record, and does not
    // merely leave them alone.
    int month = -1;
    int day = -1;
    graph->GetLastRecordDate(1, month, day);
    QCOMPARE(month, 0);
    QCOMPARE(day, 0);
    // The buttons can still be pressed on an empty graph, so each of these calls has to cope
    // without panes or records.
    graph->Zoom(1);
    graph->Scroll(-100);
    graph->Refresh(true); // no series to read: nothing to draw either
    QVERIFY(graph->AnalogPane() == nullptr);
    QVERIFY(!graph->grab().isNull());
}

void TestGraphWindow::refreshFetchesTheNewPagesOnceForAllSeries()
{
    GraphWnd* graph = MakeGraph(); // the view ends at the newest record: it follows new ones
    LogRecords(kRecords, 30); // 30 records of 15 bytes: at most two pages
    QCOMPARE(Record().RequestLogInfo(), 1);
    // Taken after the log information was renewed, so that only the requests made by the refresh
    // are counted.
    const int pages = PageRequests();
    graph->Refresh(true);
    QCOMPARE(graph->Model().RecordCount(), kRecords + 30);
    QCOMPARE(graph->Model().View().End(), kRecords + 29);
    // Five series and the times are read from the same new pages. At least one request shows that
    // the controller was asked, and at most two that the pages were shared between the reads.
    QVERIFY(PageRequests() - pages >= 1);
    QVERIFY(PageRequests() - pages <= 2);
    QCOMPARE(graph->Model().Series(0).Value(kRecords + 29), ValuesOf(kRecords + 29)[0]);
}

void TestGraphWindow::refreshTakesOverALogThatWasReset()
{
    GraphWnd* graph = MakeGraph();
    // Zooming in on 288 records moves the start of the view to about record 72, past the end of
    // the twenty-record log that follows. The refresh has to bring it back inside.
    graph->Zoom(1);
    m_network->withController(0, [](sim::ControllerState& s) { s.memory.reset(false); });
    LogRecords(1000, 20);
    QCOMPARE(Record().RequestLogInfo(), 1);
    graph->Refresh(true);
    QCOMPARE(graph->Model().RecordCount(), 20);
    QVERIFY(graph->Model().View().End() <= 19);
    QVERIFY(graph->Model().View().Start() < graph->Model().View().End());
    // The oldest record is now the first one written after the reset, and index 20, which held a
    // value before, must read as no data.
    QCOMPARE(graph->Model().Series(0).Value(0), ValuesOf(1000)[0]);
    QVERIFY(GraphSeries::IsNoData(graph->Model().Series(0).Value(20)));
    QVERIFY(test::saveScreenshot(*m_history, QStringLiteral("graph-after-log-reset.png")));
}

void TestGraphWindow::aLongLogIsDrawnColumnByColumn()
{
    GraphWnd* graph = MakeGraph();
    LogRecords(kRecords, 1700); // a week: several records to each pixel column
    QCOMPARE(Record().RequestLogInfo(), 1);
    graph->Refresh(true);
    QCOMPARE(graph->Model().RecordCount(), kRecords + 1700);
    // At most 850 pixels carry 1988 records, so more than two records fall on each column. The
    // three analog colours must still show when drawn that way.
    QVERIFY(graph->Model().PixelsPerRecord() < 1);
    const QImage analog = graph->AnalogPane()->grab().toImage();
    for (int k : {0, 2, 4})
        QVERIFY(HasColour(analog, GraphColours::Of(k)));
    QTest::mouseClick(graph->LegendButton(2), Qt::LeftButton); // the selected one is drawn thick
    QVERIFY(HasColour(graph->AnalogPane()->grab().toImage(), GraphColours::Of(2)));
    QVERIFY(test::saveScreenshot(*m_history, QStringLiteral("graph-long-log.png")));
}

// Supplies main with the QApplication that the widgets need. The include below brings in the
// meta-object code for the class, which is declared in this source and not in a header.
QTEST_MAIN(TestGraphWindow)
#include "test_graph_window.moc"
