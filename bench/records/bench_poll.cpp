// A full poll of 32 controllers with 32 modules each against the simulator, beside a raw UDP
// ping-pong of the same 3,136 requests in paired rounds; a poll with one silent controller among 31
// healthy ones; and the Remote I/O window's poll on a lane per controller, with and without a silent one.

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/records/moorwarden.h"
#include "core/records/polllanes.h"
#include "core/records/recordhost.h"
#include "network.h"
#include "pairedrounds.h"

using namespace vireloom;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int Controllers = 32;
constexpr int ModulesEach = 32;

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

struct PolledNetwork {
    sim::Network simulator{LargeNetwork()};
    Moorwarden manager;

    PolledNetwork()
    {
        std::string error;
        if (!simulator.start(error)) {
            std::fprintf(stderr, "simulator: %s\n", error.c_str());
            std::exit(1);
        }
        for (int c = 0; c < simulator.controllerCount(); ++c)
            manager.AddController("GH" + std::to_string(c + 1) + " (" + simulator.controllerAddress(c) + ")");
        manager.Poll(RefreshPoll); // learns the module lists; every later poll sends 3,136 requests
    }
};

PolledNetwork& Network()
{
    static PolledNetwork network;
    return network;
}

// The requests of one full poll in their order, with where each goes.
std::vector<std::pair<sockaddr_in, std::string>> PollRequests(sim::Network& simulator)
{
    std::vector<std::pair<sockaddr_in, std::string>> requests;
    for (int c = 0; c < simulator.controllerCount(); ++c) {
        sockaddr_in peer{};
        peer.sin_family = AF_INET;
        peer.sin_port = htons(simulator.controllerPort(c));
        inet_pton(AF_INET, simulator.controllerIp(c).c_str(), &peer.sin_addr);
        requests.emplace_back(peer, "<24 1>");
        requests.emplace_back(peer, "<17>");
        for (int m = 1; m <= ModulesEach; ++m)
            for (int command : {96, 97, 79})
                requests.emplace_back(peer, "<" + std::to_string(command) + " " + std::to_string(m) + ">");
    }
    return requests;
}

// The least the same requests cost: each sent and its answer awaited in turn, on one socket.
int RawPingPongs(const std::vector<std::pair<sockaddr_in, std::string>>& requests, int fd)
{
    char reply[2048];
    int answered = 0;
    for (const auto& [peer, text] : requests) {
        sendto(fd, text.c_str(), text.size() + 1, 0, reinterpret_cast<const sockaddr*>(&peer), sizeof peer);
        pollfd wait{fd, POLLIN, 0};
        if (poll(&wait, 1, 1000) > 0 && recv(fd, reply, sizeof reply, 0) > 0)
            ++answered;
    }
    return answered;
}

bench::PairedFigures g_pollFigures;
bool g_pollIncomplete = false;

// Each round: one full poll and one raw ping-pong of its requests, back to back.
void PairedFullPoll(benchmark::State& state)
{
    PolledNetwork& network = Network();
    const auto requests = PollRequests(network.simulator);
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    bench::PairedRounds rounds;
    int refreshed = 0;
    int answered = 0;
    for (auto _ : state) {
        const double ownMs = rounds.Round([&] { answered = RawPingPongs(requests, fd); },
                                          [&] { refreshed = network.manager.Poll(RefreshPoll); });
        state.SetIterationTime(ownMs / 1000);
    }
    close(fd);
    g_pollFigures = rounds.Figures();
    g_pollIncomplete = refreshed != Controllers * ModulesEach || answered != static_cast<int>(requests.size());
    state.counters["modules"] = refreshed;
    state.counters["answered"] = answered;
    state.counters["poll_ms"] = g_pollFigures.ownMs;
    state.counters["raw_ms"] = g_pollFigures.referenceMs;
    state.counters["ratio"] = g_pollFigures.ratio;
}
BENCHMARK(PairedFullPoll)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(12);

// Notes when each controller's refresh began, from its status line.
class RefreshClock : public RecordHost {
public:
    void SetStatusText(const std::string& text) override
    {
        if (text.rfind("Request controller information for ", 0) != 0)
            return;
        const std::lock_guard lock(m_mutex);
        starts.emplace_back(text, Clock::now());
    }
    std::vector<std::string> ControllerList() const override { return {}; }
    void SetControllerList(const std::vector<std::string>&) override {}
    void PostRefreshView(int) override {}
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}

    std::mutex m_mutex;
    std::vector<std::pair<std::string, Clock::time_point>> starts;
};

// The silent controller is the first, so every healthy one waits behind it.
void PollWithOneSilentController(benchmark::State& state)
{
    PolledNetwork& network = Network();
    sim::Faults silent;
    silent.silent = true;
    network.simulator.setFaults(0, silent);
    RefreshClock clock;
    network.manager.SetHost(&clock);
    double longestWait = 0;
    for (auto _ : state) {
        clock.starts.clear();
        const auto start = Clock::now();
        network.manager.Poll(RefreshPoll);
        for (const auto& [text, when] : clock.starts)
            if (text.rfind("Request controller information for GH1 ", 0) != 0)
                longestWait = std::max(longestWait, std::chrono::duration<double>(when - start).count());
    }
    network.manager.SetHost(nullptr);
    network.simulator.setFaults(0, sim::Faults{});
    state.counters["healthy_wait_s"] = longestWait;
}
BENCHMARK(PollWithOneSilentController)->Unit(benchmark::kMillisecond)->Iterations(2);

// The poll of the Remote I/O window, one lane per controller: the refresh rate of the healthy
// controllers and the time to the first complete picture of them, with one silent controller among
// them beside the same network without it, in paired rounds (the order alternating); the median
// ratios are printed with their targets.
constexpr int SilentController = 0;
constexpr auto Window = std::chrono::seconds(2);
constexpr auto Pass = std::chrono::milliseconds(10); // the poll asked as often as the window could ask it, and more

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
    sim::Network& simulator = Network().simulator;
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

Figures g_lanes;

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
    g_lanes = {Median(rateRatios), Median(pictureRatios), Median(rates), Median(pictures)};
    state.counters["rate_ratio"] = g_lanes.rateRatio;
    state.counters["picture_ratio"] = g_lanes.pictureRatio;
}
BENCHMARK(PairedSilentController)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    // The protocol's time-outs at a tenth, as in the tests, so the silent controller costs 1.8 s.
    setenv("VIRELOOM_TIMEOUT_SCALE", "0.1", 0);
    setenv("VIRELOOM_LOOPBACK_ONLY", "1", 0);
    setenv("VIRELOOM_PC_ADDRESS", "127.0.0.1", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (g_lanes.undisturbedRate > 0)
        std::printf("healthy controllers beside one silent among %d, against the same network without it "
                    "(median of the paired rounds):\n"
                    "  refresh rate: %.2f of the undisturbed %.1f refreshes/s each (target >= 0.9)\n"
                    "  first complete picture: %.2f times the undisturbed %.3f s (target <= 1.2)\n",
                    Controllers, g_lanes.rateRatio, g_lanes.undisturbedRate, g_lanes.pictureRatio,
                    g_lanes.undisturbedPicture);
    benchmark::Shutdown();
    if (g_pollFigures.rounds == 0 || g_pollIncomplete) {
        std::fprintf(stderr, "the poll benchmark got no figure: the simulator did not answer every request\n");
        return 1;
    }
    std::printf("full poll / raw ping-pong of the same 3,136 requests: %.2f, median of %d paired rounds "
                "(%.0f ms against %.0f ms; target <= 1.5)\n",
                g_pollFigures.ratio, g_pollFigures.rounds, g_pollFigures.ownMs, g_pollFigures.referenceMs);
    return 0;
}
