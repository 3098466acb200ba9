// The poll of the Remote I/O window over 32 controllers of 32 modules each, one lane per controller:
// the refresh rate of the healthy controllers and the time to the first complete picture of them,
// with one silent controller among them beside the same network without it, in paired rounds
// (the order alternating) of one run; the median ratios are printed with their targets.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/records/moorwarden.h"
#include "core/records/polllanes.h"
#include "core/records/recordhost.h"
#include "network.h"

using namespace vireloom;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

constexpr int Controllers = 32;
constexpr int ModulesEach = 32;
constexpr int SilentController = 0;
constexpr auto Window = 2s;
constexpr auto Pass = 10ms; // the poll asked as often as the window could ask it, and more

sim::NetworkDescription LargeNetwork()
{
    sim::NetworkDescription network;
    for (int c = 0; c < Controllers; ++c) {
        sim::ControllerDescription controller;
        controller.name = "GH" + std::to_string(c + 1);
        for (int m = 0; m < ModulesEach; ++m) {
            sim::ModuleDescription module;
            module.type = 1 + m % 7;
            module.name = "M" + std::to_string(m + 1);
            module.hid = static_cast<uint32_t>(c * 100 + m);
            controller.modules.push_back(module);
        }
        network.controllers.push_back(controller);
    }
    return network;
}

sim::Network& Simulator()
{
    static sim::Network network(LargeNetwork());
    static const bool started = [] {
        std::string error;
        if (!network.start(error)) {
            std::fprintf(stderr, "simulator: %s\n", error.c_str());
            std::exit(1);
        }
        return true;
    }();
    (void)started;
    return network;
}

// Notes when each controller's refresh reached its last request (the names of its last module),
// from the status lines: the moment its rows are complete.
class RefreshWatch : public RecordHost {
public:
    void SetStatusText(const std::string& text) override
    {
        static const std::string prefix = "Request variable names for ";
        const std::string suffix = ":" + std::to_string(ModulesEach) + ")...";
        if (text.rfind(prefix, 0) != 0 || text.size() < suffix.size()
            || text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0)
            return;
        const size_t open = text.rfind('(');
        const int controller = std::atoi(text.c_str() + open + 1) - 1;
        const std::lock_guard lock(m_mutex);
        m_completions[controller].push_back(Clock::now());
    }
    std::vector<std::string> ControllerList() const override { return {}; }
    void SetControllerList(const std::vector<std::string>&) override {}
    void PostRefreshView(int) override {}
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}

    // Refreshes of the healthy controllers in the window, per second and controller.
    double HealthyRate(Clock::time_point start) const
    {
        const std::lock_guard lock(m_mutex);
        size_t count = 0;
        for (const auto& [controller, times] : m_completions)
            if (controller != SilentController)
                count += static_cast<size_t>(std::count_if(times.begin(), times.end(),
                                                           [&](Clock::time_point t) { return t - start <= Window; }));
        return static_cast<double>(count) / std::chrono::duration<double>(Window).count() / (Controllers - 1);
    }
    // Seconds until every healthy controller had its rows once.
    double FirstPicture(Clock::time_point start) const
    {
        const std::lock_guard lock(m_mutex);
        double latest = 0;
        for (int c = 0; c < Controllers; ++c) {
            if (c == SilentController)
                continue;
            const auto found = m_completions.find(c);
            if (found == m_completions.end() || found->second.empty())
                return std::chrono::duration<double>(Window).count() * 10; // never: far beyond any target
            latest = std::max(latest, std::chrono::duration<double>(found->second.front() - start).count());
        }
        return latest;
    }

private:
    mutable std::mutex m_mutex;
    std::map<int, std::vector<Clock::time_point>> m_completions;
};

struct Phase {
    double rate = 0;
    double firstPicture = 0;
};

// A fresh network manager (no module known yet) polled as the poll thread polls it, for the window.
Phase RunPhase(bool silent)
{
    sim::Network& simulator = Simulator();
    sim::Faults faults;
    faults.silent = silent;
    simulator.setFaults(SilentController, faults);
    simulator.requestLog().clear();
    RefreshWatch watch;
    Moorwarden manager;
    manager.SetHost(&watch);
    for (int c = 0; c < simulator.controllerCount(); ++c)
        manager.AddController("GH" + std::to_string(c + 1) + " (" + simulator.controllerAddress(c) + ")");
    PollLanes lanes(manager, [](int) {});
    const auto start = Clock::now();
    while (Clock::now() - start < Window) {
        lanes.RequestRound();
        lanes.Dispatch(RefreshPoll);
        std::this_thread::sleep_for(Pass);
    }
    lanes.Stop();
    simulator.setFaults(SilentController, sim::Faults{});
    return {watch.HealthyRate(start), watch.FirstPicture(start)};
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Figures {
    double rateRatio = 0;
    double pictureRatio = 0;
    double undisturbedRate = 0;
    double undisturbedPicture = 0;
};

Figures g_figures;

void PairedSilentController(benchmark::State& state)
{
    std::vector<double> rateRatios;
    std::vector<double> pictureRatios;
    std::vector<double> rates;
    std::vector<double> pictures;
    bool silentFirst = false;
    for (auto _ : state) {
        Phase undisturbed;
        Phase disturbed;
        if (silentFirst) {
            disturbed = RunPhase(true);
            undisturbed = RunPhase(false);
        } else {
            undisturbed = RunPhase(false);
            disturbed = RunPhase(true);
        }
        silentFirst = !silentFirst;
        rateRatios.push_back(disturbed.rate / undisturbed.rate);
        pictureRatios.push_back(disturbed.firstPicture / undisturbed.firstPicture);
        rates.push_back(undisturbed.rate);
        pictures.push_back(undisturbed.firstPicture);
        state.SetIterationTime(2 * std::chrono::duration<double>(Window).count());
    }
    g_figures = {Median(rateRatios), Median(pictureRatios), Median(rates), Median(pictures)};
    state.counters["rate_ratio"] = g_figures.rateRatio;
    state.counters["picture_ratio"] = g_figures.pictureRatio;
}
BENCHMARK(PairedSilentController)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    // The protocol's time-outs at a tenth, as in the tests: the silent controller's refresh takes 1.8 s.
    setenv("VIRELOOM_TIMEOUT_SCALE", "0.1", 0);
    setenv("VIRELOOM_LOOPBACK_ONLY", "1", 0);
    setenv("VIRELOOM_PC_ADDRESS", "127.0.0.1", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("healthy controllers beside one silent among %d, against the same network without it "
                "(median of the paired rounds):\n"
                "  refresh rate: %.2f of the undisturbed %.1f refreshes/s each (target >= 0.9)\n"
                "  first complete picture: %.2f times the undisturbed %.3f s (target <= 1.2)\n",
                Controllers, g_figures.rateRatio, g_figures.undisturbedRate, g_figures.pictureRatio,
                g_figures.undisturbedPicture);
    return 0;
}
