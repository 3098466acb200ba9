// The export of a simulated controller's full log (every page of the memory behind the settings
// block, as many one-value records as the geometry holds, wrapped) through the History window, each
// round from a log image emptied first, beside 64 raw page exchanges with the same controller and a
// plain write of a file of the same size, in alternating rounds. The budget of a round is 1.5 times
// the raw exchanges plus the file write; the longest the user-interface thread went without turning
// its event loop during an export tells whether the window stayed responsive.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <vector>

#include "core/protocol/controllerrequests.h"
#include "core/protocol/datagramexchange.h"
#include "core/reads/recordreads.h"
#include "core/records/moorwarden.h"
#include "fakehistoryhost.h"
#include "history/dlgcontrollerlog.h"
#include "network.h"
#include "pairedrounds.h"
#include "widgets/filedialog.h"
#include "widgets/messagebox.h"

using namespace vireloom;
using vireloom::bench::Median;
using vireloom::bench::Milliseconds;

namespace {

constexpr int kPages = 64;
constexpr int kLogStart = 1024; // page 0 holds the settings block

struct ExportFixture {
    ExportFixture()
    {
        sim::ControllerDescription controller;
        controller.name = "Full";
        controller.loggedNames = {"T"};
        controller.logStart = kLogStart;
        sim::NetworkDescription description;
        description.controllers = {controller};
        network = std::make_unique<sim::Network>(description);
        network->start();
        network->withController(0, [](sim::ControllerState& s) {
            // More than the ring holds: it wraps, and every record the memory can keep is there.
            for (int r = 0; r < 10000; ++r)
                s.memory.append({2024, 1 + r / 8928 % 12, 1 + r / 288 % 28, r / 12 % 24, r * 5 % 60},
                                std::vector<int16_t>{static_cast<int16_t>(r % 500 - 250)});
        });
        address = network->controllerAddress(0);
        manager.SetReads(&reads);
        manager.AddController("Full (" + address + ")");
        manager.Poll(0x9F00);
        host = std::make_unique<test::FakeHistoryHost>(manager);
        window = std::make_unique<DlgControllerLog>(*host);
        path = folder.filePath(QStringLiteral("full.txt"));
    }

    void RawPages()
    {
        BlockBuffer reply{};
        for (int page = 0; page < kPages; ++page)
            blockExchange(address, ControllerRequests::readEepromPage(page), reply, 3000, ExchangeWait::UserInterface);
    }

    // The user-interface thread's longest pause between two turns of its event loop.
    int Export(double& longestStallMs, bool emptyImage = true)
    {
        if (emptyImage)
            manager.InvalidateLogImage(0, -1);
        FileDialog::setNextAnswer(path);
        QElapsedTimer sinceTick;
        sinceTick.start();
        double longest = 0;
        QTimer ticks;
        ticks.setInterval(1);
        QObject::connect(&ticks, &QTimer::timeout, &ticks, [&] {
            longest = std::max(longest, static_cast<double>(sinceTick.nsecsElapsed()) / 1e6);
            sinceTick.restart();
        });
        ticks.start();
        const int result = window->ExportLog(0);
        longestStallMs = std::max(longest, static_cast<double>(sinceTick.nsecsElapsed()) / 1e6);
        return result;
    }

    void PlainWrite(const QByteArray& bytes)
    {
        QFile file(folder.filePath(QStringLiteral("plain.txt")));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
    }

    std::unique_ptr<sim::Network> network;
    std::string address;
    RecordReads reads;
    Moorwarden manager;
    std::unique_ptr<test::FakeHistoryHost> host;
    std::unique_ptr<DlgControllerLog> window;
    QTemporaryDir folder;
    QString path;
};

struct Figures {
    double exportMs = 0;
    double rawMs = 0;
    double writeMs = 0;
    double ratio = 0;
    double budgetRatio = 0;
    double stallMs = 0;
    double cachedMs = 0;
    int records = 0;
    bool saved = true;
};

Figures& Results()
{
    static Figures figures;
    return figures;
}

std::unique_ptr<ExportFixture> g_fixture;

void PairedExport(benchmark::State& state)
{
    if (!g_fixture)
        g_fixture = std::make_unique<ExportFixture>();
    ExportFixture& fixture = *g_fixture;
    bench::PairedRounds rounds;
    std::vector<double> writes, budgets, stalls;
    QByteArray written;
    for (auto _ : state) {
        double raw = 0;
        double stall = 0;
        int result = 0;
        const double exported = rounds.Round([&] { raw = Milliseconds([&] { fixture.RawPages(); }); },
                                             [&] { result = fixture.Export(stall); });
        Results().saved = Results().saved && result == 1;
        if (written.isEmpty()) {
            QFile file(fixture.path);
            file.open(QIODevice::ReadOnly);
            written = file.readAll();
            Results().records = static_cast<int>(written.count('\n')) - 2;
        }
        const double write = Milliseconds([&] { fixture.PlainWrite(written); });
        writes.push_back(write);
        budgets.push_back(exported / (1.5 * raw + write));
        stalls.push_back(stall);
        state.SetIterationTime(exported / 1000);
    }
    const bench::PairedFigures paired = rounds.Figures();
    Figures& figures = Results();
    figures.exportMs = paired.ownMs;
    figures.rawMs = paired.referenceMs;
    figures.ratio = paired.ratio;
    figures.writeMs = Median(writes);
    figures.budgetRatio = Median(budgets);
    figures.stallMs = stalls.empty() ? 0 : *std::max_element(stalls.begin(), stalls.end());
    state.counters["export_ms"] = figures.exportMs;
    state.counters["raw_ms"] = figures.rawMs;
    state.counters["ratio"] = figures.ratio;
    state.counters["records"] = figures.records;
}

// The same export with every page in the log image already: the record reads, lines and file alone.
void ExportFromTheLogImage(benchmark::State& state)
{
    if (!g_fixture)
        g_fixture = std::make_unique<ExportFixture>();
    double stall = 0;
    g_fixture->Export(stall);
    std::vector<double> rounds;
    for (auto _ : state) {
        const double ms = Milliseconds([&] { g_fixture->Export(stall, false); });
        rounds.push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
    Results().cachedMs = Median(rounds);
    state.counters["export_ms"] = Results().cachedMs;
}

BENCHMARK(PairedExport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(ExportFromTheLogImage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    MessageBox::setTestMode(true);
    FileDialog::setTestMode(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_fixture.reset();
    const Figures& figures = Results();
    if (figures.ratio <= 0 || figures.records <= 0) {
        std::cerr << "the log export benchmark got no figure\n";
        return 1;
    }
    std::cout << "full log export (" << figures.records << " records, 64 pages): " << figures.exportMs
              << " ms; 64 raw page exchanges: " << figures.rawMs << " ms; plain file write: " << figures.writeMs
              << " ms; median ratio export / raw: " << figures.ratio
              << "; median ratio export / (1.5 x raw + write): " << figures.budgetRatio << " (target <= 1)\n"
              << "the same export from the log image (no page fetched): " << figures.cachedMs << " ms\n"
              << "longest pause of the event loop during an export: " << figures.stallMs << " ms"
              << "\n";
    if (!figures.saved) {
        std::cerr << "an export did not save the whole log\n";
        return 1;
    }
    return 0;
}
