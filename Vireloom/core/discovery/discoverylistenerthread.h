#pragma once

#include "discoveryrange.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vireloom {

class DeliveryPipe;
class DiscoverySocket;

/// The listener that collects the controllers' answers to a LAN scan: a thread bound to port 8448 of
/// the PC's address that turns the first answer of every sender inside the scanned range into a
/// controller entry.
/// The entries reach the window through controllerFound, emitted on the thread that owns this object,
/// and only while the scan runs: an entry still queued when the scan stops is dropped.
class DiscoveryListenerThread : public QObject {
    Q_OBJECT
public:
    static constexpr uint16_t kPort = 8448;

    explicit DiscoveryListenerThread(QObject* parent = nullptr);
    ~DiscoveryListenerThread() override;

    /// \brief Binds port 8448 of the PC's address and starts listening for answers from the range.
    /// False when a scan is already listening or the port cannot be bound (a scan then finds nothing).
    bool start(uint32_t pcAddress, const DiscoveryRange& range);
    /// \brief Ends the scan: closes the socket, which wakes the thread, and joins it.
    void stop();
    bool isRunning() const { return m_thread.joinable(); }

signals:
    /// A controller answered: its entry "name (a.b.c.d)".
    void controllerFound(const QString& entry);

private:
    void listen(uint32_t pcAddress, DiscoveryRange range);
    void deliverPending();
    void reportSetupFailure(const QString& message);

    std::unique_ptr<DiscoverySocket> m_socket;
    std::thread m_thread;
    // The listener hands entries over through a mutex-guarded list and wakes the owning thread's
    // event loop through a pipe; the owning thread then emits them, unless the scan has ended.
    std::mutex m_pendingMutex;
    std::vector<QString> m_pending;
    std::unique_ptr<DeliveryPipe> m_delivery;
};

} // namespace vireloom
