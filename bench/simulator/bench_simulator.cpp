// How many requests a second the simulator answers: it must never be what limits the
// program's own benchmarks.
#include "burstclient.h"
#include "network.h"

#include <benchmark/benchmark.h>

using namespace vireloom::sim;
using namespace std::string_literals;

namespace {

void burstOf(benchmark::State &state, const std::string &datagram)
{
    Network network(NetworkDescription::generated(4));
    network.start();
    BurstClient client(network.controllerAddress(0));
    const int burst = static_cast<int>(state.range(0));
    int64_t answered = 0;
    for (auto _ : state)
        answered += client.burst(datagram, burst);
    // Items are answers received, not requests sent, so lost datagrams don't raise the reported
    // rate.
    state.SetItemsProcessed(answered);
    // Ten iterations of 64 requests with 638 answers give 640 - 638 = 2 lost.
    state.counters["lost"] = static_cast<double>(state.iterations() * burst - answered);
}

void BM_PollValues(benchmark::State &state)
{
    // The s suffix counts the written NUL in the string's length, so it is sent as the last byte;
    // a plain literal would be cut there.
    burstOf(state, "<97 1>\0"s);
}

void BM_ModuleList(benchmark::State &state)
{
    burstOf(state, "<17>\0"s);
}

void BM_LogPage(benchmark::State &state)
{
    burstOf(state, "<5 1>\0"s);
}

void BM_OutputWrite(benchmark::State &state)
{
    burstOf(state, "<84 1 0 1 0 0 128 1 >\0"s);
}

} // namespace

// Wall-clock time sets the rate, because waiting in poll uses hardly any CPU time.
BENCHMARK(BM_PollValues)->Arg(64)->Arg(256)->UseRealTime();
BENCHMARK(BM_ModuleList)->Arg(64)->UseRealTime();
BENCHMARK(BM_LogPage)->Arg(64)->UseRealTime();
BENCHMARK(BM_OutputWrite)->Arg(64)->UseRealTime();

BENCHMARK_MAIN();
