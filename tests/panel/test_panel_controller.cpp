// The Control Panel's start-up and view routing without a window: the windows are a recorder.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/panel/controlpanelcontroller.h"
#include "fakecontrolpanelhost.h"

namespace vireloom {
namespace {

using W = ControlPanelWindows;

/// The panel and its views as shown or hidden, and what was asked of them, in order.
class RecordedWindows : public ControlPanelWindows {
public:
    // A window with no entry counts as hidden, so a test lists only the windows it cares about.
    std::map<int, bool> shown{{Panel, true}};
    std::vector<int> made{RemoteIo, History, Process};
    bool tray = true;
    bool answerConfigure = false;
    std::vector<std::string> calls;

    bool Exists(int window) const override
    {
        // Panel exists even when a test empties the list of made windows; the views exist only
        // while they are in it.
        return window == Panel || std::find(made.begin(), made.end(), window) != made.end();
    }
    // The count comes first because at() throws for a window that has no entry.
    bool IsShown(int window) const override { return shown.count(window) && shown.at(window); }
    void Show(int window) override { shown[window] = true; record("show", window); }
    void Hide(int window) override { shown[window] = false; record("hide", window); }
    void Raise(int window) override { record("raise", window); }
    void Refresh(int view, int kind) override { record("refresh", view, kind); }
    void PostRefresh(int view, int kind) override { record("post-refresh", view, kind); }
    bool TrayAvailable() const override { return tray; }
    void FillControllerList() override { calls.push_back("fill"); }
    bool AskToConfigureEmptyList() override
    {
        calls.push_back("ask");
        return answerConfigure;
    }
    void PostSetup() override { calls.push_back("setup"); }
    void StartStartupTimer(int milliseconds) override { record("timer", milliseconds); }
    void StopStartupTimer() override { calls.push_back("stop"); }

private:
    // The second number is left out while it is negative: record("show", 1) gives "show 1",
    // record("refresh", 1, 0) gives "refresh 1 0".
    void record(const char* what, int a, int b = -1)
    {
        calls.push_back(std::string(what) + " " + std::to_string(a) + (b >= 0 ? " " + std::to_string(b) : ""));
    }
};

class PanelController : public ::testing::Test {
protected:
    // The two times come back in the recorded calls as "timer 10" and "timer 30".
    PanelController() { controller.setStartupTimings({10, 30}); }

    void withControllers(int count)
    {
        for (int i = 0; i < count; ++i)
            host.directory.records.push_back({QStringLiteral("GH%1 (127.0.0.%2)").arg(i).arg(i + 2), {}, {}, {}});
    }
    // The recorder only notes that a timer was asked for, so the ticks are made by hand. Three are
    // enough to reach the "stop" that ends the start-up.
    void runStartup()
    {
        controller.Start();
        for (int tick = 0; tick < 3; ++tick)
            controller.OnTimer();
    }
    // Taking the calls empties the record, so each comparison sees only what happened since the
    // last one.
    std::vector<std::string> takeCalls() { return std::exchange(windows.calls, {}); }

    FakeControlPanelHost host;
    RecordedWindows windows;
    // Declared last because it works on the host and the windows above: it is built after them and
    // destroyed before them.
    ControlPanelController controller{host, windows};
};

TEST_F(PanelController, NormalStartupFillsTheListWaitsForTheSplashAndShowsRemoteIo)
{
    withControllers(2);
    runStartup();
    // The panel is hidden twice, before the list is filled and again when Remote I/O (window 1)
    // takes its place.
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"timer 10", "hide 0", "fill", "timer 30", "stop", "hide 0",
                                                     "show 1", "post-refresh 1 0"}));
    EXPECT_EQ(host.phasesSet, (QList<int>{ControlPanelController::PhaseSplash, ControlPanelController::PhaseDone}));
    EXPECT_EQ(host.splashHides, 1);
    EXPECT_EQ(controller.openViews(), W::RemoteIo);
}

TEST_F(PanelController, FullModeEndsOnThePanelAndItsExitAsksForTheShutDown)
{
    // No controllers are added here, yet the expected calls hold no "ask": full mode ends on the
    // panel even with an empty list.
    host.fullMode = true;
    runStartup();
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"timer 10", "fill", "timer 30", "stop", "show 0"}));
    // True tells the caller to shut down, and no window is touched. In normal mode the same call
    // returns false and changes the windows.
    EXPECT_TRUE(controller.OnOK());
    EXPECT_TRUE(takeCalls().empty());
}

TEST_F(PanelController, AnEmptyListOffersTheSetupFirst)
{
    const std::vector<std::string> setup{"ask", "setup"};
    const std::vector<std::string> remoteIo{"ask", "hide 0", "show 1", "post-refresh 1 0"};
    for (bool yes : {true, false}) {
        // Each pass needs its own recorder and controller, since the fixture's pair would carry
        // state from one answer to the next. The shared host has no controllers, which is what
        // brings up the question.
        RecordedWindows fresh;
        fresh.answerConfigure = yes;
        ControlPanelController startup(host, fresh);
        // Setting the phase by hand lets a single tick run the last step of the start-up, without
        // the ticks before it.
        host.phase = ControlPanelController::PhaseDone;
        startup.OnTimer();
        ASSERT_EQ(fresh.calls.front(), "stop");
        const std::vector<std::string> tail(fresh.calls.begin() + 1, fresh.calls.end());
        EXPECT_EQ(tail, yes ? setup : remoteIo);
    }
}

TEST_F(PanelController, ThePanelStandsInUntilTheRemoteIoWindowExists)
{
    windows.made.clear();
    controller.OnRemoteIo();
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"show 0"}));
    controller.OnHistory();
    EXPECT_TRUE(takeCalls().empty()) << "no History window to show";
}

TEST_F(PanelController, MinimisingPutsTheShownViewsAwayAndTheTrayBringsThemBack)
{
    windows.shown = {{W::Panel, true}, {W::RemoteIo, true}, {W::Process, true}};
    controller.PutAway();
    // The views go first and the panel last. The set remembered for the tray is 1 | 4 = 5.
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"hide 1", "hide 4", "hide 0"}));
    EXPECT_EQ(controller.openViews(), W::RemoteIo | W::Process);
    // By now nothing is shown. The second call must not replace the remembered set with an empty
    // one, or the tray call below would not bring Process back.
    controller.PutAway();
    EXPECT_TRUE(takeCalls().empty()) << "a second minimise report changes nothing";

    controller.OnTrayNotify();
    // Remote I/O comes last; the other view is raised as well as shown.
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"show 4", "raise 4", "show 1"}));
    controller.RemoveOpenView(W::Process);
    // The controller only forgets the view, so the recorder's own state has to be changed by hand
    // to match.
    windows.shown[W::Process] = false;
    controller.OnTrayNotify();
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"show 1"}));
}

TEST_F(PanelController, CloseHidesThePanelAndBringsBackTheViewsLeftOpen)
{
    controller.OnHistory();
    controller.OnProcess();
    // Drops the calls made by opening the two views, so that only the closing is compared.
    takeCalls();
    EXPECT_FALSE(controller.OnOK());
    // Remote I/O is shown last although only History and Process had been opened.
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"hide 0", "show 2", "show 4", "show 1"}));
}

TEST_F(PanelController, ShowWindowsShowsTheHiddenAndHidesTheShown)
{
    windows.shown = {{W::Panel, false}, {W::History, true}};
    // The first mask asks to show, the second to hide. History is in both: it is already shown, so
    // there is no "show 2", and then it is hidden. Process is not shown, so there is no "hide 4".
    controller.OnShowWindows(W::RemoteIo | W::History, W::History | W::Process);
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"show 1", "hide 2"}));
    EXPECT_EQ(controller.openViews(), W::RemoteIo);
}

TEST_F(PanelController, RefreshesReachTheShownViewsInOrder)
{
    windows.shown = {{W::Panel, false}, {W::Process, true}, {W::RemoteIo, true}};
    controller.OnRefresh(1);
    // Views come in rising order of their number, and neither the hidden panel nor the hidden
    // History gets a refresh.
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"post-refresh 1 1", "post-refresh 4 1"}));
}

TEST_F(PanelController, AfterTheSetupEveryViewRefreshesAndAWindowStaysReachable)
{
    windows.made = {W::RemoteIo, W::Process};
    windows.shown = {{W::Panel, false}};
    windows.tray = false;
    controller.AfterSetup();
    // Both made views are refreshed although hidden, and History is skipped because it does not
    // exist. Without a tray and with everything hidden the user could reach no window, so Remote
    // I/O is shown.
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"refresh 1 1", "refresh 4 1", "show 1"}));
    windows.tray = true;
    // The first call left Remote I/O shown. It is hidden again so that only the tray can explain
    // the missing "show".
    windows.shown = {{W::Panel, false}};
    controller.AfterSetup();
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"refresh 1 1", "refresh 4 1"})) << "the tray brings one back";
}

} // namespace
} // namespace vireloom
