#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "shelltestsupport.h"

namespace vireloom::test {

/// A network whose poll hangs in a silent exchange that ignores the stop until the test lets go.
class StuckNetwork final : public FakeNetwork {
public:
    int Poll(int, const StopSignal&) override
    {
        std::unique_lock lock(m_mutex);
        entered = true;
        m_released.wait(lock, [this] { return m_release; });
        return 0;
    }
    void release()
    {
        {
            std::lock_guard lock(m_mutex);
            m_release = true;
        }
        m_released.notify_all();
    }
    std::atomic<bool> entered{false};

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_release = false;
};

} // namespace vireloom::test
