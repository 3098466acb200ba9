// A full poll of 32 controllers with 32 modules each against the simulator, beside a raw UDP
// ping-pong of the same 3,136 requests in paired rounds, and a poll with one silent controller
// among 31 healthy ones.

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/records/moorwarden.h"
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

} // namespace

int main(int argc, char** argv)
{
    // The protocol's time-outs at a tenth, as in the tests, so the silent controller costs 1.8 s.
    setenv("VIRELOOM_TIMEOUT_SCALE", "0.1", 0);
    setenv("VIRELOOM_LOOPBACK_ONLY", "1", 0);
    setenv("VIRELOOM_PC_ADDRESS", "127.0.0.1", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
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
