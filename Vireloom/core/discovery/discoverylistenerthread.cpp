#include "discoverylistenerthread.h"

#include "discoveryanswer.h"
#include "discoverysocket.h"
#include "productinfo.h"
#include "protocol/usernotices.h"

namespace vireloom {

DiscoveryListenerThread::DiscoveryListenerThread(QObject* parent) : QObject(parent) {}

DiscoveryListenerThread::~DiscoveryListenerThread()
{
    stop();
}

bool DiscoveryListenerThread::start(uint32_t pcAddress, const DiscoveryRange& range)
{
    if (isRunning())
        return false;
    auto socket = std::make_unique<DiscoverySocket>();
    if (!socket->enableAddressReuse())
        reportSetupFailure(QStringLiteral("Cannot set socket options..."));
    // Bound before the scan sends its first request, so no early answer is missed.
    if (!socket->bind(pcAddress, kPort)) {
        reportSetupFailure(QStringLiteral("Cannot bind socket..."));
        return false;
    }
    m_socket = std::move(socket);
    m_activeScan = ++m_lastScan;
    m_thread = std::thread(&DiscoveryListenerThread::listen, this, m_activeScan, pcAddress, range);
    return true;
}

void DiscoveryListenerThread::stop()
{
    m_activeScan = 0;
    if (!isRunning())
        return;
    m_socket->close();
    m_thread.join();
    m_socket.reset();
}

void DiscoveryListenerThread::listen(uint64_t scan, uint32_t pcAddress, DiscoveryRange range)
{
    while (const auto datagram = m_socket->receive()) {
        if (datagram->oversize)
            continue;
        const auto entry = DiscoveryAnswer::entryFor(datagram->bytes, datagram->sender, pcAddress, range);
        if (entry)
            QMetaObject::invokeMethod(
                this, [this, scan, text = *entry] { deliver(scan, text); }, Qt::QueuedConnection);
    }
}

void DiscoveryListenerThread::deliver(uint64_t scan, const QString& entry)
{
    if (scan == m_activeScan)
        emit controllerFound(entry);
}

void DiscoveryListenerThread::reportSetupFailure(const QString& message)
{
    UserNotices::failure(QStringLiteral("discovery listener"),
                         UserNotice{NoticeIcon::Stop, ProductInfo::application(), message, 0});
}

} // namespace vireloom
