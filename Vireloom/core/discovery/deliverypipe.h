#pragma once

#include <functional>
#include <memory>

class QSocketNotifier;

namespace vireloom {

/// A wake-up line from any thread to the event loop of the thread that made it: wake() from the
/// sender, the handler runs on the maker's thread. No Qt object crosses threads, only a byte.
class DeliveryPipe {
public:
    explicit DeliveryPipe(std::function<void()> handler);
    ~DeliveryPipe();
    DeliveryPipe(const DeliveryPipe&) = delete;
    DeliveryPipe& operator=(const DeliveryPipe&) = delete;

    /// \brief Makes the handler run soon on the maker's thread; safe from any thread.
    void wake();

private:
    void drain();

    int m_read = -1;
    int m_write = -1;
    std::function<void()> m_handler;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace vireloom
