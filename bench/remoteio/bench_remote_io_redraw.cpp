// A redraw of the Remote I/O list after a poll: one controller with 32 modules, the rows drawn by
// the real plug-ins, beside a bare fill of the same cells into the same kind of list.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "core/records/refreshflags.h"
#include "fakeremoteiohost.h"
#include "network.h"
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

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

void RedrawAfterPoll(benchmark::State& state)
{
    Fixture& fixture = Shared();
    for (auto _ : state) {
        state.PauseTiming();
        fixture.PollAgain();
        state.ResumeTiming();
        fixture.window->OnRefresh(0);
    }
    state.counters["rows"] = fixture.window->List()->topLevelItemCount();
}

void BareFill(benchmark::State& state)
{
    Fixture& fixture = Shared();
    const QTreeWidget* source = fixture.window->List();
    CListCtrlRemoteIO list;
    list.resize(source->size());
    list.show();
    std::vector<std::array<QString, CListCtrlRemoteIO::ColumnCount>> cells(static_cast<size_t>(source->topLevelItemCount()));
    for (size_t row = 0; row < cells.size(); ++row) {
        for (int column = 0; column < CListCtrlRemoteIO::ColumnCount; ++column)
            cells[row][static_cast<size_t>(column)] = source->topLevelItem(static_cast<int>(row))->text(column);
    }
    for (const auto& row : cells) {
        auto* item = new QTreeWidgetItem(&list);
        for (int column = 0; column < CListCtrlRemoteIO::ColumnCount; ++column)
            item->setText(column, row[static_cast<size_t>(column)]);
    }
    int flip = 0;
    for (auto _ : state) {
        // Every cell rewritten with a text that differs, as a fill with fresh values does.
        const QString mark = (++flip % 2) != 0 ? QStringLiteral(" ") : QString();
        list.setUpdatesEnabled(false);
        for (int row = 0; row < list.topLevelItemCount(); ++row) {
            QTreeWidgetItem* item = list.topLevelItem(row);
            for (int column = 0; column < CListCtrlRemoteIO::ColumnCount; ++column)
                item->setText(column, cells[static_cast<size_t>(row)][static_cast<size_t>(column)] + mark);
        }
        list.setUpdatesEnabled(true);
    }
    state.counters["rows"] = list.topLevelItemCount();
}

BENCHMARK(RedrawAfterPoll)->Unit(benchmark::kMillisecond);
BENCHMARK(BareFill)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.benchmark_name() == "RedrawAfterPoll")
                m_redraw = run.GetAdjustedRealTime();
            if (run.benchmark_name() == "BareFill")
                m_fill = run.GetAdjustedRealTime();
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        if (m_fill > 0)
            std::cout << "redraw / bare fill ratio: " << m_redraw / m_fill << " (target <= 1.5; redraw target < 30 ms)\n";
    }

private:
    double m_redraw = 0;
    double m_fill = 0;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
