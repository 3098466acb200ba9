// A LAN scan of 127.0.0.1-127.0.0.254 in the controller list window against 32 simulated
// controllers, beside the bare datagram sends of the same sweep, in paired rounds of one run:
// how long the sweep takes from its first request to its last, when the last controller is listed, and whether the
// window keeps turning its event loop (and repainting its progress) throughout.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QDeadlineTimer>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "core/records/moorwarden.h"
#include "modalanswer.h"
#include "network.h"
#include "network/dlgiprange.h"
#include "network/dlgsetupnetwork.h"
#include "widgets/ipaddressedit.h"
#include "widgets/messagebox.h"

using namespace vireloom;
using Clock = std::chrono::steady_clock;

namespace {

// Each round drives a real DlgSetupNetwork window through a scan and sends the same sweep from a
// bare UDP socket, and which goes first alternates. ScanFixture owns the simulated network and the
// services the window needs; Scan and BareSends both clear and then read the one request log, so
// they must run one after the other. PairedScan gathers the rounds and leaves their medians in
// g_figures, which main prints after the benchmark library has shut down.
constexpr int kControllers = 32;

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// Takes its own copy, so the caller's order of rounds survives the sort. An even count gives the
// upper of the two middle values: 1, 2, 3, 4 gives index 2, which is 3. No values give 0.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

struct Figures {
    double sweep = 0;
    double lastListed = 0;
    double bare = 0;
    // Median of the ratios of single rounds, not the quotient of the two medians, so a slow spell
    // that hits both halves of a round largely cancels out.
    double ratio = 0;
    // Each round keeps its longest gap; this is the median of those, in milliseconds.
    double longestStall = 0;
    double progressPaints = 0;
};

Figures g_figures;

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // The base class returns false, so the watched widget still gets its paint event and draws
        // as usual.
        return QObject::eventFilter(watched, event);
    }
};

struct ScanFixture {
    ScanFixture()
    {
        sim::NetworkDescription description;
        description.baseAddress = "127.0.0.2";
        for (int c = 0; c < kControllers; ++c) {
            sim::ControllerDescription controller;
            controller.name = "GH" + std::to_string(c + 1);
            description.controllers.push_back(controller);
        }
        sim::NetworkOptions options;
        options.ephemeralPorts = false; // the scan asks port 8448
        network = std::make_unique<sim::Network>(description, options);
        std::string error;
        // Without the simulator there is nothing to measure, so the whole program ends here with
        // code 1.
        if (!network->start(error)) {
            std::cerr << "simulator: " << error << "\n";
            std::exit(1);
        }
        // Points at a member of this fixture, so the fixture has to stay in place for as long as a
        // window uses the services.
        services.network = &manager;
        services.controllerList = [] { return std::vector<std::string>(); };
    }

    struct Round {
        double sweep = 0;
        double lastListed = 0;
        double longestStall = 0;
        int paints = 0;
        int listed = 0;
    };

    // The grower's scan: Scan, "Scan the range" from .1 to .254, and the wait for its end.
    Round Scan()
    {
        // Emptied so that the front entry read further down is this scan's own first request, the
        // zero point of both times.
        network->requestLog().clear();
        DlgSetupNetwork window(services);
        window.show();
        QCoreApplication::processEvents();
        auto* list = window.findChild<QListWidget*>(QStringLiteral("controllerList"));
        auto* progress = window.findChild<QProgressBar*>(QStringLiteral("scanProgress"));
        PaintCounter counter;
        // Installed once the window is shown and its pending events are handled, so those first
        // paints are not counted.
        progress->installEventFilter(&counter);
        Clock::time_point lastListedAt{};
        Clock::time_point sweepEndAt{};
        QObject::connect(progress, &QProgressBar::valueChanged, progress, [&](int value) {
            // Only the first arrival at the maximum counts; a later signal with the same value
            // leaves the time alone.
            if (value == progress->maximum() && sweepEndAt == Clock::time_point{})
                sweepEndAt = Clock::now();
        });
        QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, list, [&] {
            // The signal comes after the row is in, so the count includes it: the 32nd row sets
            // the time. With fewer rows the time stays at its zero value, and lastListed stays 0.
            if (list->count() == kControllers)
                lastListedAt = Clock::now();
        });
        // The event loop's turns while the scan runs: the longest gap is how long the window froze.
        Clock::time_point lastTurn = Clock::now();
        double longestStall = 0;
        QTimer turns;
        turns.setInterval(1);
        QObject::connect(&turns, &QTimer::timeout, &turns, [&] {
            const Clock::time_point now = Clock::now();
            // With turns at 0, 1 and 9 ms the gaps are 1 and 8, and 8 is kept.
            longestStall = std::max(longestStall, Ms(now - lastTurn));
            lastTurn = now;
        });
        bool ended = false;
        QObject::connect(&window, &DlgSetupNetwork::scanEnded, &window, [&] { ended = true; });
        // Has to be set up before the click below, because click() runs the button's connected
        // slots before it returns.
        test::whenModal<DlgIpRange>([](DlgIpRange& range) {
            range.findChild<QRadioButton*>(QStringLiteral("scanRangeRadio"))->click();
            range.findChild<IpAddressEdit*>(QStringLiteral("startEdit"))->setText(QStringLiteral("127.0.0.1"));
            range.findChild<IpAddressEdit*>(QStringLiteral("endEdit"))->setText(QStringLiteral("127.0.0.254"));
            range.accept();
        });
        window.findChild<QPushButton*>(QStringLiteral("scanButton"))->click();
        // Restarted after the click, so the time spent opening and answering the range dialog does
        // not count as a stall.
        lastTurn = Clock::now();
        turns.start();
        // Ends the wait after 10 seconds if scanEnded never comes; PairedScan then judges the
        // round by the number of controllers listed.
        const QDeadlineTimer deadline(10000);
        while (!ended && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        turns.stop();
        const std::vector<sim::LoggedRequest> requests = network->requestLog().entries();
        Round round;
        if (!requests.empty()) {
            // From the first request on the wire to the last request of the sweep (.255) sent.
            round.sweep = Ms(sweepEndAt - requests.front().received);
            if (lastListedAt != Clock::time_point{})
                round.lastListed = Ms(lastListedAt - requests.front().received);
        }
        round.longestStall = longestStall;
        round.paints = counter.paints;
        round.listed = list->count();
        return round;
    }

    // The same destinations from a plain socket, one after the other, without a pause.
    double BareSends()
    {
        network->requestLog().clear();
        const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local);
        // Started after the socket is made and bound, so only the sends are timed.
        const Clock::time_point start = Clock::now();
        for (uint32_t host = 2; host <= 255; ++host) {
            sockaddr_in to{};
            to.sin_family = AF_INET;
            to.sin_port = htons(8448);
            to.sin_addr.s_addr = htonl((INADDR_LOOPBACK & ~0xFFu) | host);
            ::sendto(fd, "<1>", 4, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
        }
        const double ms = Ms(Clock::now() - start);
        ::close(fd);
        // Outside the timed part: lets the simulator log these requests now, so that they do not
        // turn up as the first entry of a scan that follows.
        network->requestLog().waitForSize(kControllers, std::chrono::milliseconds(1000));
        return ms;
    }

    std::unique_ptr<sim::Network> network;
    Moorwarden manager;
    SetupNetworkServices services;
};

void PairedScan(benchmark::State& state)
{
    ScanFixture fixture;
    std::vector<double> sweeps;
    std::vector<double> listed;
    std::vector<double> bare;
    std::vector<double> ratios;
    std::vector<double> stalls;
    std::vector<double> paints;
    bool scanFirst = false;
    for (auto _ : state) {
        ScanFixture::Round round;
        double b = 0;
        if (scanFirst) {
            round = fixture.Scan();
            b = fixture.BareSends();
        } else {
            b = fixture.BareSends();
            round = fixture.Scan();
        }
        // The bare sends lead in rounds 1, 3, 5, 7 and 9 and the scan in the other four, so
        // neither always profits from running second.
        scanFirst = !scanFirst;
        if (round.listed != kControllers)
            state.SkipWithError("not every controller was listed");
        sweeps.push_back(round.sweep);
        listed.push_back(round.lastListed);
        bare.push_back(b);
        // The floor of a thousandth of a millisecond keeps the division away from zero.
        ratios.push_back(round.sweep / std::max(b, 1e-3));
        stalls.push_back(round.longestStall);
        paints.push_back(round.paints);
        state.SetIterationTime(round.sweep / 1000);
    }
    // Filled by position: the order must match the fields of Figures.
    g_figures = {Median(sweeps), Median(listed), Median(bare), Median(ratios), Median(stalls), Median(paints)};
    state.counters["sweep_ms"] = g_figures.sweep;
    state.counters["last_listed_ms"] = g_figures.lastListed;
    state.counters["bare_ms"] = g_figures.bare;
    state.counters["ratio"] = g_figures.ratio;
    state.counters["stall_ms"] = g_figures.longestStall;
}
// Manual time, because an iteration also holds the bare sends and the window's setup, while only
// the sweep is reported. Nine rounds give a true middle value, the fifth after sorting.
BENCHMARK(PairedScan)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

} // namespace

int main(int argc, char** argv)
{
    // The last argument 0 keeps a value already set in the environment. The Qt platform below must
    // be chosen before QApplication is made, which reads it.
    setenv("VIRELOOM_LOOPBACK_ONLY", "1", 0);
    setenv("VIRELOOM_PC_ADDRESS", "127.0.0.1", 0);
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    MessageBox::setTestMode(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // If a filter on the command line leaves the benchmark out, g_figures is untouched and these
    // lines show zeros.
    std::cout << "LAN scan of 127.0.0.1-127.0.0.254, 32 controllers (medians of the rounds):\n"
              << "  sweep, first request to last: " << g_figures.sweep << " ms (target < 300 ms; the spaced sweep takes 2540 ms)\n"
              << "  bare sends of the same sweep: " << g_figures.bare << " ms; sweep / bare sends ratio: "
              << g_figures.ratio << "\n"
              << "  last controller listed after " << g_figures.lastListed
              << " ms (target: before the 1000 ms end-of-scan wait ends, sweep + 1000 ms)\n"
              << "  longest pause of the window's event loop: " << g_figures.longestStall << " ms; progress repaints: "
              << g_figures.progressPaints << "\n";
    return 0;
}
