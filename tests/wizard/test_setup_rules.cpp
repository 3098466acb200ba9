// The setup wizard's rules against simulated controllers on loopback: the step runner's moves and
// what each step runs, the resolution of the controllers the add dialog collected (names made fit
// for an entry, the address always the sender's or the typed one), the scan list's order and
// duplicates, and the rewrite of the controller list when one controller leaves it.
#include <gtest/gtest.h>

#include <QString>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/records/controllerentry.h"
#include "core/wizard/controllerlistrewrite.h"
#include "core/wizard/foundcontrollers.h"
#include "core/wizard/scananswerlist.h"
#include "core/wizard/setupsteprunner.h"
#include "core/wizard/setupsteptasks.h"
#include "simulatednetwork.h"

using namespace vireloom;
using Task = SetupSteps::Task;

namespace {

const std::string kNotValid = "The selected controller is not a valid.";
const std::string kSelectFirst =
    "You must select a controller from the list of controllers.\r\n\r\nClick the \"Back\" button to Step 3 to select "
    "a controller.";

// The window's side of the steps: every dialog answers as the case says and is written down.
struct ScriptedTasks : SetupStepTasks {
    std::map<Task, bool> results;           // a task's dialog ends with OK unless set false here
    std::vector<Task> missing;              // dialogs the program does not have
    std::vector<std::string> found;         // what add-and-scan collected
    bool addScanOk = true;
    bool allAnswered = true;
    bool addAnyway = false;
    bool pickOk = true;
    int pickIndex = 0;
    std::vector<std::string> runs;
    std::vector<std::string> warnings;

    bool HasDialog(Task task) const override
    {
        return std::find(missing.begin(), missing.end(), task) == missing.end();
    }
    bool RunDialog(Task task) override
    {
        runs.push_back(task == Task::SerialSetup ? "serial" : "pc tasks");
        return Result(task);
    }
    bool RunControllerDialog(Task task, const std::string& name, const std::string& addressText, int index) override
    {
        const char* what = task == Task::Modules ? "modules" : task == Task::DataLogging ? "logging" : "program";
        runs.push_back(std::string(what) + " " + name + " " + addressText + " " + std::to_string(index));
        return Result(task);
    }
    bool AddAndScan(std::vector<std::string>& entries, bool& answered) override
    {
        runs.push_back("add");
        entries = found;
        answered = allAnswered;
        return addScanOk;
    }
    bool AddSilentAnyway() override
    {
        runs.push_back("asked");
        return addAnyway;
    }
    bool PickController(int& index) override
    {
        runs.push_back("pick");
        index = pickIndex;
        return pickOk;
    }
    void Warn(const QString&, const QString& text) override { warnings.push_back(text.toStdString()); }

    bool Result(Task task) const
    {
        const auto it = results.find(task);
        return it == results.end() || it->second;
    }
};

class SetupRules : public test::SimulatedNetwork {
protected:
    void SetUp() override { Start(test::Greenhouse(2)); }
    std::string Entry(int i) const { return "GH" + std::to_string(i + 1) + " (" + m_network->controllerAddress(i) + ")"; }
};

} // namespace

TEST_F(SetupRules, TheStepRunnerMovesOnlyWhenTheStepsDialogEndedWithOk)
{
    struct Case {
        const char* what;
        int step;
        bool picked;  // step 3 was completed on GH2 before
        bool skip;
        std::function<void(ScriptedTasks&)> script;
        int stepAfter;
        std::vector<std::string> runs;
        std::vector<std::string> warnings;
    };
    const std::string gh2 = "GH2 " + m_network->controllerAddress(1) + " 1";
    const std::vector<Case> cases = {
        {"skip moves on and runs nothing", 1, false, true, nullptr, 2, {}, {}},
        {"the serial set-up closed", 1, false, false, nullptr, 2, {"serial"}, {}},
        {"the serial set-up cancelled", 1, false, false, [](ScriptedTasks& t) { t.results[Task::SerialSetup] = false; },
         1, {"serial"}, {}},
        {"an empty add dialog completes without the question", 2, false, false, nullptr, 3, {"add"}, {}},
        {"add dialog cancelled", 2, false, false, [](ScriptedTasks& t) { t.addScanOk = false; }, 2, {"add"}, {}},
        {"a silent controller refused", 2, false, false,
         [](ScriptedTasks& t) {
             t.found = {"blank_name (127.0.0.1)"};
             t.allAnswered = false;
         },
         2, {"add", "asked"}, {}},
        {"the pick of an empty list", 3, false, false, [](ScriptedTasks& t) { t.pickIndex = -1; }, 3, {"pick"},
         {kNotValid}},
        {"the pick cancelled", 3, false, false, [](ScriptedTasks& t) { t.pickOk = false; }, 3, {"pick"}, {}},
        {"modules without a pick", 4, false, false, nullptr, 4, {}, {kSelectFirst}},
        {"modules of the picked controller", 4, true, false, nullptr, 5, {"pick", "modules " + gh2}, {}},
        {"modules left by Esc", 4, true, false, [](ScriptedTasks& t) { t.results[Task::Modules] = false; }, 4,
         {"pick", "modules " + gh2}, {}},
        {"logging of the picked controller", 5, true, false, nullptr, 6, {"pick", "logging " + gh2}, {}},
        {"a step whose dialog is missing is passed over", 5, true, false,
         [](ScriptedTasks& t) { t.missing = {Task::DataLogging}; }, 6, {"pick"}, {}},
        {"the program of the picked controller", 6, true, false, nullptr, 7, {"pick", "program " + gh2}, {}},
        {"the PC tasks cancelled", 7, false, false, [](ScriptedTasks& t) { t.results[Task::PcTasks] = false; }, 7,
         {"pc tasks"}, {}},
        {"the last step has no Next", 8, false, false, nullptr, 8, {}, {}},
    };
    for (const Case& c : cases) {
        ScriptedTasks tasks;
        SetupStepRunner runner(m_manager, tasks);
        runner.Activate();
        if (c.picked) {
            tasks.pickIndex = 1;
            runner.SetStep(3, 113);
            ASSERT_TRUE(runner.Next(false)) << c.what;
        }
        if (c.script)
            c.script(tasks);
        runner.SetStep(c.step, 110 + c.step);
        runner.Next(c.skip);
        EXPECT_EQ(runner.Step(), c.stepAfter) << c.what;
        EXPECT_EQ(runner.TextId(), 110 + c.stepAfter) << c.what;
        EXPECT_EQ(tasks.runs, c.runs) << c.what;
        EXPECT_EQ(tasks.warnings, c.warnings) << c.what;
    }
    EXPECT_EQ(m_manager.Count(), 2) << "no case added a controller";
}

TEST_F(SetupRules, SkippingThePickLeavesTheControllerStepsWithoutAController)
{
    ScriptedTasks tasks;
    SetupStepRunner runner(m_manager, tasks);
    runner.Activate();
    runner.SetStep(3, 113);
    ASSERT_TRUE(runner.Next(true));
    EXPECT_FALSE(runner.Next(false));
    EXPECT_EQ(runner.Step(), 4);
    EXPECT_EQ(tasks.warnings, std::vector<std::string>{kSelectFirst});

    // Back to step 3 and Next picks again; entering the page anew forgets the pick.
    ASSERT_TRUE(runner.Back());
    tasks.pickIndex = 0;
    ASSERT_TRUE(runner.Next(false));
    EXPECT_EQ(runner.SelectedController(), 0);
    runner.Activate();
    EXPECT_EQ(runner.SelectedController(), -1);
    runner.SetStep(8, 118);
    EXPECT_TRUE(runner.Back());
    EXPECT_EQ(runner.Step(), 7);
    runner.SetStep(1, 111);
    EXPECT_FALSE(runner.Back()) << "Back on step 1 leaves the page";
}

TEST_F(SetupRules, SilentControllersJoinTheListOnlyWhenTheUserSaysSo)
{
    for (const bool yes : {false, true}) {
        ScriptedTasks tasks;
        tasks.found = {"blank_name (127.0.0.1)", Entry(0)};
        tasks.allAnswered = false;
        tasks.addAnyway = yes;
        SetupStepRunner runner(m_manager, tasks);
        runner.SetStep(2, 112);
        EXPECT_EQ(runner.Next(false), yes);
        // The controller already held is not added twice.
        EXPECT_EQ(m_manager.Count(), yes ? 3 : 2);
    }
    EXPECT_EQ(m_manager.Snapshot(2)->addressText, "127.0.0.1");
}

TEST_F(SetupRules, CollectedControllersAreAskedTheirNamesAndKeepTheirAddresses)
{
    // GH2 reports a name that would choose its entry's address (its third word is the name).
    m_network->withController(1, [](sim::ControllerState& s) { s.name = "x(10.9.9.9) y"; });
    const std::string silent = "127.0.0.1:9";  // nothing listens there
    struct Case {
        const char* what;
        std::vector<std::string> typed;
        std::vector<std::string> scanned;
        std::vector<std::string> resolved;
        int result;
    };
    const std::string gh1 = m_network->controllerAddress(0);
    const std::string gh2 = m_network->controllerAddress(1);
    const std::vector<Case> cases = {
        {"nothing collected", {}, {}, {}, 1},
        {"a typed address takes the name the controller reports", {gh1}, {}, {"GH1 (" + gh1 + ")"}, 1},
        {"a typed whole entry is asked at its address", {"Old (" + gh1 + ")"}, {}, {"GH1 (" + gh1 + ")"}, 1},
        {"a silent address", {silent}, {}, {"blank_name (" + silent + ")"}, 0},
        {"the identity name, not the scan's", {}, {"Scanned (" + gh1 + ")"}, {"GH1 (" + gh1 + ")"}, 1},
        {"a reported name never redirects", {gh2}, {}, {"x_10.9.9.9_ (" + gh2 + ")"}, 1},
        {"a forged scan line is asked at the sender", {}, {"x_10.9.9.9_ (" + gh2 + ")"},
         {"x_10.9.9.9_ (" + gh2 + ")"}, 1},
    };
    for (const Case& c : cases) {
        FoundControllers found;
        for (const std::string& text : c.typed)
            found.AddTyped(text);
        for (const std::string& line : c.scanned)
            found.AddScanAnswer(line);
        EXPECT_EQ(found.AddFoundControllers(m_manager), c.result) << c.what;
        std::vector<std::string> entries = {"kept"};
        EXPECT_EQ(found.GetFoundControllers(entries), static_cast<int>(c.resolved.size())) << c.what;
        entries.erase(entries.begin());
        EXPECT_EQ(entries, c.resolved) << c.what;
        for (const std::string& entry : entries) {
            std::string name;
            std::string address;
            ControllerEntry::Parse(entry, name, address);
            EXPECT_TRUE(address == gh1 || address == gh2 || address == silent) << c.what << ": " << entry;
        }
    }
}

TEST(ScanAnswerList, KeepsOneLinePerAnswerSortedWithoutRegardToCase)
{
    ScanAnswerList list;
    EXPECT_EQ(list.Insert(QStringLiteral("north (127.0.0.3)")), 0);
    EXPECT_EQ(list.Insert(QStringLiteral("Annex (127.0.0.9)")), 0);
    EXPECT_EQ(list.Insert(QStringLiteral("NORTH (127.0.0.3)")), -1);
    EXPECT_EQ(list.Insert(QStringLiteral("South (127.0.0.4)")), 2);
    EXPECT_EQ(list.Insert(QStringLiteral("north (127.0.0.30)")), 2);
    EXPECT_EQ(list.Lines(), (QStringList{QStringLiteral("Annex (127.0.0.9)"), QStringLiteral("north (127.0.0.3)"),
                                         QStringLiteral("north (127.0.0.30)"), QStringLiteral("South (127.0.0.4)")}));
}

TEST_F(SetupRules, RemovingAControllerKeepsTheOthersReachableAnUnnamedOneIncluded)
{
    // A third controller known by its bare address only: its record has no name.
    ASSERT_EQ(m_manager.AddController(m_network->controllerAddress(1)), 1);
    ASSERT_TRUE(m_manager.Snapshot(2)->name.empty());
    ASSERT_TRUE(ControllerListRewrite::Remove(m_manager, 0));
    const std::vector<std::string> expected = {Entry(1), "blank_name (" + m_network->controllerAddress(1) + ")"};
    EXPECT_EQ(m_host.ControllerList(), expected);
    ASSERT_EQ(m_manager.Count(), 2);
    EXPECT_EQ(m_manager.Snapshot(0)->name, "GH2");
    EXPECT_EQ(m_manager.Snapshot(1)->addressText, m_network->controllerAddress(1));
    EXPECT_FALSE(ControllerListRewrite::Remove(m_manager, 2));
    EXPECT_FALSE(ControllerListRewrite::Remove(m_manager, -1));
    ASSERT_TRUE(ControllerListRewrite::Remove(m_manager, 1));
    ASSERT_TRUE(ControllerListRewrite::Remove(m_manager, 0));
    EXPECT_EQ(m_manager.Count(), 0);
    EXPECT_TRUE(m_host.ControllerList().empty());
}
