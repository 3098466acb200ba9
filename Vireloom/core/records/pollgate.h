#pragma once
// Keeps the poll's refreshes and the changes of the controller list apart, so a refresh never runs
// on a record that is being given to another controller. Refreshes of different controllers run
// side by side; a change waits until none runs, and while it waits no refresh begins and the
// running ones are asked to end: their exchange waits watch the abort flag and end within a slice,
// so a silent controller never holds a window's list change for its time-outs. A stop of the poll
// raises the same flag until it is lifted.

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace vireloom {

class PollGate {
public:
    /// \brief A refresh's stay inside the gate; entered() is false while the poll is stopped.
    class Refresh {
    public:
        explicit Refresh(PollGate& gate);
        ~Refresh();
        Refresh(const Refresh&) = delete;
        Refresh& operator=(const Refresh&) = delete;
        bool entered() const { return m_entered; }

    private:
        PollGate& m_gate;
        bool m_entered;
    };

    /// \brief A change of the list: waits for the running refreshes, holds new ones back meanwhile.
    class Change {
    public:
        explicit Change(PollGate& gate);
        ~Change();
        Change(const Change&) = delete;
        Change& operator=(const Change&) = delete;

    private:
        PollGate& m_gate;
    };

    /// \brief Raised while a change waits or the poll stops: every exchange of the records ends.
    const std::atomic<bool>& abortFlag() const { return m_abort; }
    /// \brief Asks the refreshes to end and keeps new ones out, until lift().
    void stop();
    void lift();

private:
    bool enterRefresh();
    void leaveRefresh();
    void enterChange();
    void leaveChange();
    void updateAbort();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_refreshes = 0;
    int m_changesWaiting = 0;
    bool m_changing = false;
    bool m_stopped = false;
    std::atomic<bool> m_abort{false};
};

} // namespace vireloom
