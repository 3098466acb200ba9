#pragma once

#include "core/discovery/discoverylistenerthread.h"
#include "scanrange.h"
#include "scanwalk.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>

namespace vireloom {

class ScanSender;

/// \brief The LAN scan, one procedure for every window that scans: the discovery listener is
/// started, request 1 goes to every destination of the range at the sweep's pace, and one second
/// after the last request the listener stops. The window's event loop keeps turning throughout
/// (the sweep sends from a 1 ms timer), and every controller that answers meanwhile is reported
/// at once.
///
///     LanScan scan(ScanSocket::open(pc));
///     connect(&scan, &LanScan::controllerFound, ...);
///     scan.start(range, pc);
class LanScan : public QObject {
    Q_OBJECT
public:
    /// How long the scan waits for answers after its last request (scaled like the protocol's time-outs).
    static constexpr int kAnswerWaitMs = 1000;

    /// \brief A scan sending through \a sender; without one (no request socket) a scan fails at its first send.
    explicit LanScan(std::unique_ptr<ScanSender> sender, QObject* parent = nullptr);
    ~LanScan() override;

    /// \brief Starts a scan of the range; false while one runs.
    bool start(const ScanRange& range, uint32_t pcAddress);
    /// \brief Ends a running scan at once (the window is leaving); nothing more is reported.
    void stop();
    bool isRunning() const { return m_running; }

signals:
    /// A controller answered: its entry "name (a.b.c.d)", the name made fit for an entry.
    void controllerFound(const QString& entry);
    /// The sweep has passed this many of the range's addresses.
    void progressed(quint64 walked, quint64 total);
    /// The last request is out; the scan now waits for late answers.
    void sweepFinished();
    /// The scan has ended: its wait for answers is over and the listener stopped.
    void finished();
    /// A request could not be sent: the sweep stopped there and the scan has ended.
    void sendFailed();

private:
    void sendDue();
    bool sendOne(uint32_t target);
    void endSweep();
    void endScan();
    void onFound(const QString& entry);

    std::unique_ptr<ScanSender> m_sender;
    DiscoveryListenerThread m_listener;
    std::optional<ScanWalk> m_walk;
    uint64_t m_sent = 0;
    QElapsedTimer m_sweepClock;
    QTimer m_sweepTick;
    QTimer m_answerWait;
    bool m_running = false;
};

} // namespace vireloom
