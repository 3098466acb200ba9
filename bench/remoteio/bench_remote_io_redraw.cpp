// A redraw of the Remote I/O list after a poll: one controller with 32 modules, the rows drawn by
// the real plug-ins, beside a bare fill of the same cells into the same kind of list, in paired
// rounds.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/records/refreshflags.h"
#include "fakeremoteiohost.h"
#include "network.h"
#include "pairedrounds.h"
#include "remoteio/dlgmonitorandremoteio.h"
#include "widgets/clistctrlremoteio.h"

using namespace vireloom;

namespace {

struct Fixture {
    Fixture()
    {
        sim::NetworkDescription description;
        sim::ControllerDescription controller;
        controller.name = "Bench";
        for (int i = 0; i < 32; ++i) {
            sim::ModuleDescription module;
            module.type = 2 + i % 6;
            module.name = "M" + std::to_string(i + 1);
            module.hid = 0x00B00000u + static_cast<uint32_t>(i);
            controller.modules.push_back(module);
        }
        description.controllers = {controller};
        network = std::make_unique<sim::Network>(description);
        network->start();
        host.entries = {"Bench (" + network->controllerAddress(0) + ")"};
        window = std::make_unique<DlgMonitorAndRemoteIO>(host);
        window->show();
        host.Manager().Poll(RefreshPoll);
        window->OnPollDone();
    }

    /// New readings, so that the next redraw has cells to rewrite.
    void PollAgain()
    {
        network->advanceClock(std::chrono::seconds(30));
        host.Manager().Poll(RefreshPoll);
    }

    std::unique_ptr<sim::Network> network;
    FakeRemoteIoHost host;
    std::unique_ptr<DlgMonitorAndRemoteIO> window;
};

// Made at first use and dropped in main before the application: its window needs it to the end.
std::unique_ptr<Fixture> g_fixture;

Fixture& Shared()
{
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    return *g_fixture;
}

// The bare fill: the cells of the window's rows, rewritten into a list of the same kind.
struct BareList {
    explicit BareList(const QTreeWidget& source)
    {
        list.resize(source.size());
        list.show();
        cells.resize(static_cast<size_t>(source.topLevelItemCount()));
        for (size_t row = 0; row < cells.size(); ++row) {
            for (int column = 0; column < CListCtrlRemoteIO::ColumnCount; ++column)
                cells[row][static_cast<size_t>(column)] = source.topLevelItem(static_cast<int>(row))->text(column);
        }
        for (const auto& row : cells) {
            auto* item = new QTreeWidgetItem(&list);
            for (int column = 0; column < CListCtrlRemoteIO::ColumnCount; ++column)
                item->setText(column, row[static_cast<size_t>(column)]);
        }
    }

    // Every cell rewritten with a text that differs, as a fill with fresh values does.
    void Fill()
    {
        const QString mark = (++flip % 2) != 0 ? QStringLiteral(" ") : QString();
        list.setUpdatesEnabled(false);
        for (int row = 0; row < list.topLevelItemCount(); ++row) {
            QTreeWidgetItem* item = list.topLevelItem(row);
            for (int column = 0; column < CListCtrlRemoteIO::ColumnCount; ++column)
                item->setText(column, cells[static_cast<size_t>(row)][static_cast<size_t>(column)] + mark);
        }
        list.setUpdatesEnabled(true);
    }

    CListCtrlRemoteIO list;
    std::vector<std::array<QString, CListCtrlRemoteIO::ColumnCount>> cells;
    int flip = 0;
};

bench::PairedFigures g_figures;

// Each round: fresh readings (not timed), then the window's redraw and the bare fill back to back.
void PairedRedraw(benchmark::State& state)
{
    Fixture& fixture = Shared();
    BareList bare(*fixture.window->List());
    bench::PairedRounds rounds;
    for (auto _ : state) {
        fixture.PollAgain();
        const double ownMs = rounds.Round([&] { bare.Fill(); }, [&] { fixture.window->OnRefresh(0); });
        state.SetIterationTime(ownMs / 1000);
    }
    g_figures = rounds.Figures();
    state.counters["rows"] = fixture.window->List()->topLevelItemCount();
    state.counters["redraw_ms"] = g_figures.ownMs;
    state.counters["fill_ms"] = g_figures.referenceMs;
    state.counters["ratio"] = g_figures.ratio;
}

BENCHMARK(PairedRedraw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const int rows = g_fixture ? g_fixture->window->List()->topLevelItemCount() : 0;
    g_fixture.reset();
    if (g_figures.rounds == 0 || rows == 0) {
        std::fprintf(stderr, "the redraw benchmark got no figure: the window drew no rows\n");
        return 1;
    }
    std::printf("redraw / bare fill: %.2f, median of %d paired rounds (%.2f ms against %.2f ms; target <= 1.5; "
                "redraw target < 30 ms)\n",
                g_figures.ratio, g_figures.rounds, g_figures.ownMs, g_figures.referenceMs);
    return 0;
}
