/*
 * Collects what the records report to their host so that a test can ask for it afterwards. The
 * lists share one mutex and the counters are atomic, so reports and queries may come from
 * different threads. Queries on the lists return copies, which later reports do not change.
 */
#pragma once
// The application side of the records for tests: a controller list in memory and a record of the
// status lines and refresh notices.

#include "core/records/recordhost.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace vireloom::test {

class FakeRecordHost : public RecordHost {
public:
    void SetStatusText(const std::string& text) override
    {
        std::lock_guard lock(m_mutex);
        m_statusLines.push_back(text);
    }
    std::vector<std::string> ControllerList() const override
    {
        std::lock_guard lock(m_mutex);
        return m_controllerList;
    }
    void SetControllerList(const std::vector<std::string>& entries) override
    {
        std::lock_guard lock(m_mutex);
        m_controllerList = entries;
    }
    void PostRefreshView(int kind) override
    {
        // Notices of another kind are ignored and do not show in RefreshNotices.
        if (kind == 1)
            ++m_refreshNotices;
    }
    // Begin and end calls may nest; the counter is back at 0 once they balance, which
    // OpenWaitCursors lets a test check.
    void BeginWaitCursor() override { ++m_waitCursors; }
    void EndWaitCursor() override { --m_waitCursors; }
    void BeginProgress(const std::string& address) override
    {
        std::lock_guard lock(m_mutex);
        m_progressAddresses.push_back(address);
        ++m_progressOpen;
    }
    void EndProgress() override { --m_progressOpen; }

    std::vector<std::string> StatusLines() const
    {
        std::lock_guard lock(m_mutex);
        return m_statusLines;
    }
    int RefreshNotices() const { return m_refreshNotices.load(); }
    int OpenWaitCursors() const { return m_waitCursors.load(); }
    /// The address of each progress window begun, in order.
    std::vector<std::string> ProgressAddresses() const
    {
        std::lock_guard lock(m_mutex);
        return m_progressAddresses;
    }
    // True while more progress windows were begun than ended.
    bool ProgressOpen() const { return m_progressOpen.load() > 0; }

private:
    // Mutable so that the const queries can lock it too.
    mutable std::mutex m_mutex;
    std::vector<std::string> m_controllerList;
    std::vector<std::string> m_statusLines;
    std::atomic<int> m_refreshNotices{0};
    std::atomic<int> m_waitCursors{0};
    std::vector<std::string> m_progressAddresses;
    std::atomic<int> m_progressOpen{0};
};

} // namespace vireloom::test
