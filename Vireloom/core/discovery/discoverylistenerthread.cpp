#include "discoverylistenerthread.h"

#include "core/product/productinfo.h"
#include "core/protocol/usernotices.h"
#include "deliverypipe.h"
#include "discoveryanswer.h"
#include "discoverysocket.h"

#include <unordered_set>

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
    m_delivery = std::make_unique<DeliveryPipe>([this] { deliverPending(); });
    m_thread = std::thread(&DiscoveryListenerThread::listen, this, pcAddress, range);
    return true;
}

void DiscoveryListenerThread::stop()
{
    if (!isRunning())
        return;
    m_socket->close();
    m_thread.join();
    m_socket.reset();
    // What the ended scan heard but the window has not taken stays unsaid.
    m_delivery.reset();
    const std::lock_guard lock(m_pendingMutex);
    m_pending.clear();
}

// One entry per sender and scan: a controller answers once, so a flood of answers from one address
// adds nothing more, and the senders inside the range bound the entries of the scan.
void DiscoveryListenerThread::listen(uint32_t pcAddress, DiscoveryRange range)
{
    std::unordered_set<uint32_t> heard;
    while (const auto datagram = m_socket->receive()) {
        if (datagram->oversize || heard.count(datagram->sender) != 0)
            continue;
        auto entry = DiscoveryAnswer::entryFor(datagram->bytes, datagram->sender, pcAddress, range);
        if (!entry)
            continue;
        heard.insert(datagram->sender);
        {
            const std::lock_guard lock(m_pendingMutex);
            m_pending.push_back(std::move(*entry));
        }
        m_delivery->wake();
    }
}

void DiscoveryListenerThread::deliverPending()
{
    std::vector<QString> entries;
    {
        const std::lock_guard lock(m_pendingMutex);
        entries.swap(m_pending);
    }
    for (const QString& entry : entries)
        emit controllerFound(entry);
}

void DiscoveryListenerThread::reportSetupFailure(const QString& message)
{
    UserNotices::failure(QStringLiteral("discovery listener"),
                         UserNotice{NoticeIcon::Stop, ProductInfo::application(), message, 0});
}

} // namespace vireloom
