/*
 * Registers itself as the process-wide notice sink for as long as it lives, so notices raised by
 * the code under test end up in its lists instead of on screen. Writers and readers share one
 * mutex, so notices may arrive from another thread while the test looks. Destruction sets the sink
 * to null rather than to an earlier one, so keep only one alive at a time.
 */
#pragma once
// A user-notice sink that records what the core would have shown, for the tests to check the texts.

#include "core/protocol/usernotices.h"

#include <mutex>
#include <vector>

namespace vireloom::test {

class RecordingNoticeSink : public UserNoticeSink {
public:
    RecordingNoticeSink() { UserNotices::setSink(this); }
    ~RecordingNoticeSink() override { UserNotices::setSink(nullptr); }

    void showMessageBox(const UserNotice& notice) override
    {
        std::lock_guard lock(m_mutex);
        m_boxes.push_back(notice);
    }
    void beep() override
    {
        std::lock_guard lock(m_mutex);
        ++m_beeps;
    }
    void logEvent(const QString& text) override
    {
        std::lock_guard lock(m_mutex);
        m_events.push_back(text);
    }

    std::vector<UserNotice> boxes() const
    {
        std::lock_guard lock(m_mutex);
        return m_boxes;
    }
    std::vector<QString> events() const
    {
        std::lock_guard lock(m_mutex);
        return m_events;
    }
    int beeps() const
    {
        std::lock_guard lock(m_mutex);
        return m_beeps;
    }

private:
    // Mutable because the const readers lock it too; they return copies, which stay valid while
    // more notices arrive.
    mutable std::mutex m_mutex;
    std::vector<UserNotice> m_boxes;
    std::vector<QString> m_events;
    int m_beeps = 0;
};

} // namespace vireloom::test
