// A full redraw of a graph's analog pane (16 series of 32,768 records into a 1200 x 600 image:
// axes, labels, noise filter, thinning to one low and high per pixel column, the columns drawn)
// beside a bare drawPolyline of every record's point into the same kind of image, in alternating
// rounds; a crosshair move over a graph of a simulated controller's full log, which repaints only
// the crosshair's bands; and a refresh of that graph from the cached log image.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <memory>
#include <vector>

#include "core/history/analogscale.h"
#include "core/history/graphmodel.h"
#include "core/reads/recordreads.h"
#include "core/records/moorwarden.h"
#include "fakegraphsource.h"
#include "history/analogplot.h"
#include "history/graphanalog.h"
#include "history/graphcolours.h"
#include "history/graphwnd.h"
#include "network.h"
#include "pairedrounds.h"

using namespace vireloom;

namespace {

constexpr int kSeries = 16;
constexpr int kRecords = GraphModel::kMaxRecords;
const QSize kImageSize(1200, 600);

std::string VariableName(int k)
{
    return QStringLiteral("v%1").arg(k).toStdString();
}

using bench::Median;
using bench::Milliseconds;

// Sixteen noisy sensor readings over 32,768 five-minute records, the model and scale of a pane of
// the image's size, and every record's point for the bare draw.
struct RedrawFixture {
    RedrawFixture()
    {
        uint32_t noise = 12345;
        for (int k = 0; k < kSeries; ++k)
            source.variables[VariableName(k)];
        source.SetRecords(kRecords);
        for (int k = 0; k < kSeries; ++k) {
            auto& values = source.variables[VariableName(k)].oldestFirst;
            for (int r = 0; r < kRecords; ++r) {
                noise = noise * 1664525u + 1013904223u;
                values[static_cast<size_t>(r)] = static_cast<int32_t>(
                    200 + 30 * k + 50 * std::sin(r / 600.0 + k) + static_cast<int>(noise >> 28) - 8);
            }
        }
        std::vector<std::string> names;
        for (int k = 0; k < kSeries; ++k)
            names.push_back(VariableName(k));
        model.Create(source, names);
        model.SetPlotWidth(kImageSize.width() - 50);
        scale.SetAuto(model.ValueMinimum(), model.ValueMaximum(), kImageSize.height());
        for (int k = 0; k < kSeries; ++k) {
            std::vector<QPoint> line;
            for (int r = 0; r < kRecords; ++r)
                line.emplace_back(model.Axis().ViewX(r), scale.Y(model.Series(k).Value(r)));
            points.push_back(std::move(line));
        }
    }

    void DrawEveryPoint()
    {
        QPainter painter(&naive);
        painter.fillRect(naive.rect(), Qt::white);
        for (int k = 0; k < kSeries; ++k) {
            painter.setPen(QPen(GraphColours::Of(k), 1));
            painter.drawPolyline(points[static_cast<size_t>(k)].data(), static_cast<int>(points[static_cast<size_t>(k)].size()));
        }
    }

    // What the pane does per refresh or rescale: render the plot, then show the cached image.
    void RedrawPane()
    {
        {
            QPainter painter(&plot);
            renderer.Render(painter, model, scale, kImageSize);
        }
        QPainter screen(&shown);
        screen.drawImage(0, 0, plot);
    }

    test::FakeGraphSource source;
    GraphModel model;
    AnalogScale scale;
    AnalogPlot renderer;
    std::vector<std::vector<QPoint>> points;
    QImage naive{kImageSize, QImage::Format_RGB32};
    QImage plot{kImageSize, QImage::Format_RGB32};
    QImage shown{kImageSize, QImage::Format_RGB32};
};

struct Figures {
    double redraw = 0;
    double naive = 0;
    double ratio = 0;
    double crosshair = 0;
};

Figures& Results()
{
    static Figures figures;
    return figures;
}

// Made at first use and dropped before the application, which their widgets need.
std::unique_ptr<RedrawFixture> g_redraw;

void PairedRedraw(benchmark::State& state)
{
    if (!g_redraw)
        g_redraw = std::make_unique<RedrawFixture>();
    RedrawFixture& fixture = *g_redraw;
    bench::PairedRounds rounds;
    for (auto _ : state) {
        const double ownMs = rounds.Round([&] { fixture.DrawEveryPoint(); }, [&] { fixture.RedrawPane(); });
        state.SetIterationTime(ownMs / 1000);
    }
    const bench::PairedFigures figures = rounds.Figures();
    Results().redraw = figures.ownMs;
    Results().naive = figures.referenceMs;
    Results().ratio = figures.ratio;
    state.counters["redraw_ms"] = Results().redraw;
    state.counters["naive_ms"] = Results().naive;
    state.counters["ratio"] = Results().ratio;
}

// A graph of 16 variables over a simulated controller's log filled to its 64 KB, its analog pane
// 1200 pixels wide; the left button held, the pointer moves to and fro.
struct CrosshairFixture {
    CrosshairFixture()
    {
        sim::ControllerDescription controller;
        controller.name = "Bench";
        for (int k = 0; k < kSeries; ++k)
            controller.loggedNames.push_back(VariableName(k));
        sim::NetworkDescription description;
        description.controllers = {controller};
        network = std::make_unique<sim::Network>(description);
        network->start();
        network->withController(0, [](sim::ControllerState& s) {
            std::vector<int16_t> values(kSeries);
            for (int r = 0; r < 3000; ++r) { // wraps the ring: every record of the memory is there
                for (int k = 0; k < kSeries; ++k)
                    values[static_cast<size_t>(k)] = static_cast<int16_t>(100 * k + 40 * std::sin(r / 50.0 + k));
                s.memory.append({2024, 1 + r / 8928 % 12, 1 + r / 288 % 28, r / 12 % 24, r * 5 % 60}, values);
            }
        });
        const std::string entry = QStringLiteral("Bench (%1)").arg(QString::fromStdString(network->controllerAddress(0))).toStdString();
        manager.SetReads(&reads);
        manager.AddController(entry);
        Controller& record = manager.GetController(0);
        record.RequestLogInfo();
        record.SetLogVariableNames(controller.loggedNames);
        window.resize(1300 + 10, 610);
        graph = new GraphWnd(manager, nullptr, &window); // no history window to take the status texts
        graph->setGeometry(window.rect());
        QStringList variables;
        for (const std::string& name : controller.loggedNames)
            variables.append(QString::fromStdString(name));
        graph->Create(QString::fromStdString(entry), variables);
        graph->Layout(window.rect(), true);
        window.show();
        QCoreApplication::processEvents();
        pane = graph->AnalogPane();
        Send(QEvent::MouseButtonPress, QPoint(400, 300), Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    void Send(QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, pane->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(pane, &event);
    }

    std::unique_ptr<sim::Network> network;
    RecordReads reads;
    Moorwarden manager;
    QWidget window;
    GraphWnd* graph = nullptr;
    GraphAnalog* pane = nullptr;
};

std::unique_ptr<CrosshairFixture> g_crosshair;

void CrosshairMove(benchmark::State& state)
{
    if (!g_crosshair)
        g_crosshair = std::make_unique<CrosshairFixture>();
    CrosshairFixture& fixture = *g_crosshair;
    std::vector<double> moves;
    int step = 0;
    for (auto _ : state) {
        ++step;
        const QPoint at(300 + step % 2 * 400 + step % 7, 200 + step % 50);
        const double ms = Milliseconds([&] {
            fixture.Send(QEvent::MouseMove, at, Qt::LeftButton);
            QCoreApplication::processEvents(); // the bands' repaint
        });
        moves.push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
    Results().crosshair = Median(moves);
    state.counters["move_ms"] = Results().crosshair;
    state.counters["records"] = fixture.graph->Model().RecordCount();
}

// A refresh of the 16 series and the times from the cached log image, as the history window's
// "Refresh" does when nothing new was logged.
void RefreshFromTheLogImage(benchmark::State& state)
{
    if (!g_crosshair)
        g_crosshair = std::make_unique<CrosshairFixture>();
    CrosshairFixture& fixture = *g_crosshair;
    for (auto _ : state)
        fixture.graph->Refresh(true);
    state.counters["records"] = fixture.graph->Model().RecordCount();
}

BENCHMARK(PairedRedraw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(CrosshairMove)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(RefreshFromTheLogImage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_crosshair.reset();
    g_redraw.reset();
    const Figures& figures = Results();
    if (figures.ratio <= 0 || figures.crosshair <= 0) {
        std::cerr << "the graph benchmark got no figure\n";
        return 1;
    }
    std::cout << "graph redraw (16 x 32768 records, 1200 x 600): " << figures.redraw << " ms (target < 15 ms); "
              << "bare drawPolyline of every point: " << figures.naive << " ms; median ratio of the paired rounds: "
              << figures.ratio << " (target <= 0.3)\n"
              << "crosshair move: " << figures.crosshair << " ms (target < 2 ms)\n";
    return 0;
}
