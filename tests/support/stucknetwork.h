#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "shelltestsupport.h"

namespace vireloom::test {

/// A network whose poll hangs in a wait that ignores the stop until the test lets go.
class StuckNetwork final : public FakeNetwork {
public:
    void Poll(int, bool) override
    {
        std::unique_lock lock(m_mutex);
        entered = true;
        m_released.wait(lock, [this] { return m_release; });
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
