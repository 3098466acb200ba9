#pragma once
// The network manager: the records of every controller of the list (up to 32, each with up to 32
// modules), the operations on the list as a whole, and the poll.
//
// Locks:
// - the records lock (a shared mutex) guards every field that a refresh writes; readers take
//   ReadLock() for one short burst of reading or copy a Snapshot(); no network wait happens under it;
// - the poll gate keeps the refreshes of the poll (Poll, PollController) and the list operations
//   (Clear, LoadFromList, AddController, AddMissing) apart: refreshes of different controllers run
//   side by side, a list operation waits for them and asks them to end at once (ExchangeAbort).
//   The operations take it themselves: never call a list operation from inside a refresh.

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <vector>

#include "controller.h"
#include "controllersnapshot.h"
#include "pollgate.h"
#include "refreshflags.h"

namespace vireloom {

class AccessPrompt;
class ControllerReads;
class RecordHost;

class Moorwarden {
public:
    static constexpr int MaxControllers = 32;
    static constexpr int DefaultPollWidth = 8;

    Moorwarden();
    ~Moorwarden();
    Moorwarden(const Moorwarden&) = delete;
    Moorwarden& operator=(const Moorwarden&) = delete;

    /// The application's services; without them status texts and refresh notices go nowhere.
    void SetHost(RecordHost* host) { m_host = host; }
    RecordHost* Host() const { return m_host; }
    void SetAccessPrompt(AccessPrompt* prompt) { m_accessPrompt = prompt; }
    AccessPrompt* GetAccessPrompt() const { return m_accessPrompt; }
    /// The dialogs' reads (log, parameters, peek, identity, program) the records forward to; the
    /// composition gives the reads room's RecordReads. Without them every such read fails.
    void SetReads(ControllerReads* reads) { m_reads = reads; }
    ControllerReads* Reads() const { return m_reads; }

    // Records and lookup.
    int Count() const { return m_count.load(); }
    Controller& GetController(int index) { return *m_controllers.at(static_cast<size_t>(index)); }
    const Controller& GetController(int index) const { return *m_controllers.at(static_cast<size_t>(index)); }
    int NextController() const { return m_nextController.load(); }
    int IsValidIndex(int index) const;
    int Clear();
    int FindController(const std::string& name, const std::string& addressText) const;
    int FindEntry(const std::string& entry) const;
    int AnyAlarm() const;
    void InvalidateLogImage(int index, int page);
    /// After a board's passwords were written: every record locks again and reads the passwords
    /// anew at its next access check.
    void ForgetAccess();

    // Controller entries and the application's controller list.
    static void FormatEntry(std::string& entry, const std::string& name, const std::string& addressText);
    static void ParseEntry(const std::string& entry, std::string& name, std::string& addressText);
    int AddController(const std::string& entry);
    int LoadFromList(int reset);
    void SaveToList(int clear);
    int AddMissing(const std::vector<std::string>& entries);
    int AddOrUpdate(const std::vector<std::string>& entries) { return AddMissing(entries); }

    // Network operations.
    int Poll(int flags);
    /// \brief One controller's part of a full poll (Controller::PollRefresh) on the caller's thread,
    /// as the poll's lanes run it; 0 for an index outside the list or while the poll is stopped.
    int PollController(int index, int flags);
    /// \brief Ends every exchange of the records now and keeps new poll refreshes out (the poll is
    /// stopping), until ResumeExchanges.
    void AbortExchanges() { m_gate.stop(); }
    void ResumeExchanges() { m_gate.lift(); }
    /// How many controllers a full poll refreshes side by side (1: one after the other). Each
    /// controller's own requests keep their order; the records and the total are the same.
    void SetPollWidth(int controllersAtOnce) { m_pollWidth = std::max(1, controllersAtOnce); }
    int QueryControllerName(const std::string& entry, std::string& name, std::string& addressText,
                            std::string& reply);
    static void ExtractIdentityName(const std::string& reply, std::string& name);
    int CheckModuleNames(std::string& text) const;

    // Locks and copies for readers.
    std::shared_mutex& RecordsLock() const { return m_recordsLock; }
    std::shared_lock<std::shared_mutex> ReadLock() const { return std::shared_lock(m_recordsLock); }
    std::unique_lock<std::shared_mutex> WriteLock() const { return std::unique_lock(m_recordsLock); }
    std::optional<ControllerSnapshot> Snapshot(int index) const;
    std::optional<IoModule> ModuleSnapshot(int controllerIndex, int moduleIndex) const;

    /// The process-wide flag of the access check, one atomic test-and-set.
    std::atomic_flag& AccessCheckRunning() { return m_accessCheckRunning; }
    /// Raised while the poll stops or the list is being changed: the records' exchanges end.
    const std::atomic<bool>& ExchangeAbort() const { return m_gate.abortFlag(); }

    /// PC data-log lines not yet written, oldest first (the data-log writer fills and empties it).
    std::deque<std::string>& DataLogBacklog() { return m_dataLogBacklog; }

    void SetStatusText(const std::string& text) const;

private:
    int AddControllerLocked(const std::string& entry);
    int FindControllerLocked(const std::string& name, const std::string& addressText) const;
    int PollAll(int flags);
    int PollNext(int flags);

    int PollWorker(int flags, std::atomic<int>& nextIndex);

    std::atomic<int> m_count{0};
    int m_pollWidth = DefaultPollWidth;
    std::array<std::unique_ptr<Controller>, MaxControllers> m_controllers;
    std::atomic<int> m_nextController{-1};
    std::deque<std::string> m_dataLogBacklog;

    mutable std::shared_mutex m_recordsLock;
    PollGate m_gate;
    std::atomic_flag m_accessCheckRunning;
    RecordHost* m_host = nullptr;
    AccessPrompt* m_accessPrompt = nullptr;
    ControllerReads* m_reads = nullptr;
};

} // namespace vireloom
