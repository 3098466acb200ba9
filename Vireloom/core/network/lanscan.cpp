#include "lanscan.h"

#include "core/discovery/discoveryrange.h"
#include "core/protocol/receivedname.h"
#include "core/protocol/timeoutscale.h"
#include "scanpacing.h"
#include "scansender.h"

namespace vireloom {

LanScan::LanScan(std::unique_ptr<ScanSender> sender, QObject* parent)
    : QObject(parent), m_sender(std::move(sender))
{
    m_sweepTick.setInterval(1);
    m_sweepTick.setTimerType(Qt::PreciseTimer);
    connect(&m_sweepTick, &QTimer::timeout, this, &LanScan::sendDue);
    m_answerWait.setSingleShot(true);
    connect(&m_answerWait, &QTimer::timeout, this, &LanScan::endScan);
    connect(&m_listener, &DiscoveryListenerThread::controllerFound, this, &LanScan::onFound);
}

LanScan::~LanScan() = default;

bool LanScan::start(const ScanRange& range, uint32_t pcAddress)
{
    if (m_running)
        return false;
    m_running = true;
    // Listening before the first request goes out; a listener that cannot bind has said so, and
    // the scan then finds nothing, as it would have on a PC without the port.
    m_listener.start(pcAddress, DiscoveryRange(range.start, range.end));
    m_walk.emplace(range, pcAddress);
    m_sent = 0;
    m_sweepClock.start();
    m_sweepTick.start();
    sendDue();
    return true;
}

void LanScan::stop()
{
    m_sweepTick.stop();
    m_answerWait.stop();
    m_listener.stop();
    m_running = false;
}

void LanScan::sendDue()
{
    if (!m_walk)
        return;
    const uint64_t due = ScanPacing::dueBy(std::chrono::milliseconds(m_sweepClock.elapsed()));
    uint32_t target = 0;
    while (m_sent < due && m_walk->next(target)) {
        if (!sendOne(target))
            return;
    }
    emit progressed(m_walk->walked(), m_walk->total());
    if (m_walk->walked() == m_walk->total())
        endSweep();
}

bool LanScan::sendOne(uint32_t target)
{
    if (m_sender && m_sender->send(target)) {
        ++m_sent;
        return true;
    }
    stop();
    m_walk.reset();
    emit sendFailed();
    return false;
}

void LanScan::endSweep()
{
    m_sweepTick.stop();
    m_walk.reset();
    emit sweepFinished();
    m_answerWait.start(scaledTimeoutMs(kAnswerWaitMs));
}

void LanScan::endScan()
{
    stop();
    emit finished();
}

// The listener's entry is "name (a.b.c.d)" with a name that holds no blank or parenthesis.
void LanScan::onFound(const QString& entry)
{
    const qsizetype open = entry.lastIndexOf(QStringLiteral(" ("));
    if (open < 0)
        return;
    emit controllerFound(ReceivedName::sanitised(entry.left(open)) + entry.mid(open));
}

} // namespace vireloom
