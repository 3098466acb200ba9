#pragma once
// The record of one controller on the network: address, module records, alarm state, logged
// names, its access check, and the image of its log memory.
//
// Threads: the poll thread refreshes the record while the user interface, the other workers and
// the plug-ins read it. Refreshes parse into locals and publish under the exclusive records lock
// of the network manager; the plain readers below expect the caller to hold Moorwarden::ReadLock()
// (or to read a Moorwarden::Snapshot). The operations (GetDisplayName, FindVariable, the name
// lists, Update, CheckAccess...) and the setters take the lock themselves: call them without it.

#include <QPointer>
#include <QObject>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/access/accesscheck.h"
#include "core/protocol/datagramexchange.h"
#include "iomodule.h"
#include "loggeometry.h"
#include "logimage.h"
#include "modulerefreshlink.h"

namespace vireloom {

class ControllerReads;
struct LogRecord;
class Moorwarden;

class Controller : private ModuleRefreshLink {
public:
    static constexpr int MaxModules = 32;
    static constexpr int SlotCount = 64;
    static constexpr int32_t FreeSlotValue = INT32_MIN; // 0x80000000
    static constexpr int LogPageSize = LogImage::PageSize;
    static constexpr int LogPageCount = LogImage::PageCount;
    static constexpr int DefaultPort = 8448;

    Controller(Moorwarden& manager, int index);
    ~Controller() override;
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    // Address and identity.
    void SetAddress(const std::string& addressText);
    void SetName(const std::string& name);
    void GetDisplayName(std::string& entry) const;
    std::string DisplayName() const;

    // The program's own exchange with this controller.
    int UdpExchange(const std::string& request, std::string& reply, int timeoutMs);
    int Transact(const std::string& request, std::string& reply, int timeoutMs, int tries);
    /// \brief What is known of the address: malformed from its text alone, else what the last
    /// exchange (or the access check) found.
    AddressState AddressStateNow() const;
    /// \brief The remark of an address that cannot be used ("invalid address", "address not
    /// found"); empty for any other state.
    static std::string AddressTrouble(AddressState state);

    // Refresh.
    int Update(int flags);
    /// \brief The poll's refresh of this record: its information first while it has no modules,
    /// then every module as the flags ask; waits while a dialog refreshes it, ends early once the
    /// manager's exchange abort is raised. The module refreshes answered.
    int PollRefresh(int flags);
    int RequestAlarmState();
    int ParseInformation(const std::string& reply);
    void UpdateErrorCounts(int failed);
    int AnyModuleRestored() const;

    // Names.
    int GetInputNames(std::vector<std::string>& names) const;
    int GetOutputNames(std::vector<std::string>& names) const;
    int GetLoggedNames(std::vector<std::string>& names) const;
    void SetLoggedNames(const std::vector<std::string>& names);
    void SetLogVariableNames(const std::vector<std::string>& names);
    int FindVariable(const std::string& name, int& firstModule, int& flags) const;
    int CheckVariableNames(std::string& message);

    // Access check (the levels opened stay with the record's access check).
    int ReadAccessPasswords();
    int CheckAccess(int levelMask);
    void SetPasswordsLoaded(int loaded);

    // Request sharing: a refresh asked while another of this record runs waits for it and shares
    // its work (refreshes of different records run side by side).
    int FindFreeSlot() const;
    int ClaimFreeSlot();
    void FreeSlot(int slot);
    int32_t GetSlot(int slot) const;
    void OrAllSlots(int mask);

    // Plug-in file of one of the modules (1-based number).
    int GetPluginFileName(int moduleNumber, std::string& fileName) const;

    // The dialogs' reads (log, parameters, peek, identity, program), forwarded to Moorwarden::Reads().
    int RequestLogInfo();
    int ReadLogRecord(int index, int& year, int& month, int& day, int& hour, int& minute, std::vector<int>& values);
    /// \brief Records from index `from` down to `to` (older to newer), as ReadLogRecord reads them, each
    /// handed to take; stops at the first that cannot be read or when take declines. The number handed.
    int ReadLogRecords(int from, int to, const std::function<bool(const LogRecord&)>& take);
    int GetLogTimes(std::span<int64_t> times);
    int GetLogSeries(const std::string& name, std::span<int32_t> values, int& count);
    int RecordAddress(int index);
    int RecordPage(int index);
    int ReadNumber(int parameter, int& value);
    int WriteNumbers(int parameter, int value);
    int PeekExecution(std::string& text, QObject* parentWindow);
    int RequestIdentity(std::string& name, uint32_t& hid, std::string& version, bool storeName);
    int ReadProgram(std::span<uint8_t, 4096> image, int& codeFlags, std::vector<std::string>& names, std::string& error);
    int ReadParameterBlocks(std::vector<std::string>& names);

    // Log image and geometry (the log reads fill them).
    void InvalidateLogPage(int page);
    bool StoreLogPage(int page, const uint8_t* bytes);
    bool CopyLogBytes(int offset, int count, uint8_t* out) const;
    bool IsLogPageLoaded(int page) const;
    void SetLogGeometry(const LogGeometry& geometry);
    void SetNewestRecordAddress(int address);
    void SetProgressWindow(QObject* window);
    void SetHistoryPosition(int position);

    // Readers.
    Moorwarden& Manager() const { return m_manager; }
    bool InUse() const { return m_inUse; }
    bool InformationValid() const { return m_informationValid; }
    int AlarmState() const { return m_alarmState.load(); }
    const std::string& Name() const { return m_name; }
    const std::string& AddressText() const { return m_addressText; }
    const std::string& Host() const { return m_host; }
    int Port() const { return m_port; }
    int Index() const { return m_index; }
    int ModuleCount() const { return m_moduleCount; }
    /// The module count under the records lock, for callers that hold no lock.
    int ModuleCountNow() const;
    int NextModule() const { return m_nextModule; }
    const IoModule& Module(int i) const { return m_modules.at(static_cast<size_t>(i)); }
    IoModule& Module(int i) { return m_modules.at(static_cast<size_t>(i)); }
    const std::vector<std::string>& LoggedNames() const { return m_loggedNames; }
    const std::vector<std::string>& LogColumnNames() const { return m_logColumnNames; }
    int PasswordsLoaded() const { return m_access.PasswordsLoaded(); }
    int UnlockedLevels() const { return m_access.UnlockedLevels(); }
    QObject* ProgressWindow() const { return m_progressWindow.data(); }
    const LogGeometry& Geometry() const { return m_geometry; }
    int NewestRecordAddress() const { return m_newestRecordAddress; }
    int HistoryPosition() const { return m_historyPosition; }

    /// The record's module busy flag: one module refresh of this controller at a time; the poll's
    /// refresh holds it for all of them.
    std::atomic_flag& ModuleBusy() override;

private:
    friend class Moorwarden;

    /// Who claims the module busy flag: each module refresh, or the poll once for all of them.
    enum class ModuleClaim { EachModule, HeldByPoll };

    void Assign(int index, const std::string& name, const std::string& addressText);
    int Refresh(int flags, ModuleClaim moduleClaim);
    int RefreshModule(int module, int flags, ModuleClaim moduleClaim);
    void ForgetOccupant();
    void Release();
    bool WaitForRunningRefresh(int flags);
    void ReadLoggedNames();
    int UpdateModules(int flags, int moduleCount, ModuleClaim moduleClaim);
    std::string DisplayNameForStatus() const;
    void SetStatusText(const std::string& text) const;

    // What the module records need while they refresh.
    int AnnouncedTransact(const std::string& announcement, const std::string& request, std::string& reply,
                          int timeoutMs, int tries) override;
    std::string ModuleStatusName(const std::string& moduleName, int moduleNumber) const override;
    bool RefreshAborted() const override;
    bool ClaimForPoll(std::atomic_flag& flag) const;
    void NoteAddressState(const ControllerEndpoint& learnt);
    int ExchangeWithEndpoint(const std::function<int(ControllerEndpoint&)>& exchange);
    ControllerEndpoint EndpointNow() const;
    void PollForNames(int flags);
    void AdoptEndpoint(const ControllerEndpoint& learnt);
    void ReadRecords(const std::function<void()>& read) const override;
    void PublishRecords(const std::function<void()>& change) override;
    AccessCheck::Road AccessRoad();
    void ForgetAccess();
    int ForwardRead(int failed, const std::function<int(ControllerReads&)>& read);

    Moorwarden& m_manager;
    std::array<IoModule, MaxModules> m_modules;
    bool m_inUse = false;
    bool m_informationValid = false;
    std::atomic<int> m_alarmState{0};
    std::string m_name;
    std::string m_addressText;
    std::string m_host;
    int m_port = DefaultPort;
    int m_index;
    int m_moduleCount = 0;
    int m_nextModule = -1;
    std::vector<std::string> m_loggedNames;
    std::vector<std::string> m_logColumnNames;
    QPointer<QObject> m_progressWindow;
    LogGeometry m_geometry;
    int m_newestRecordAddress = -1;
    int m_historyPosition = 0;

    // The exchange works on its own copy of the endpoint, so no reader sees it change.
    std::atomic_flag m_exchangeBusy;
    std::atomic_flag m_refreshRunning;
    std::atomic_flag m_moduleBusy;
    mutable std::mutex m_endpointMutex;
    ControllerEndpoint m_endpoint;
    std::pair<std::string, AddressState> m_troubleTold; ///< the address whose trouble was logged last

    std::array<std::atomic<int32_t>, SlotCount> m_slots;

    AccessCheck m_access;

    // The previous occupant's name and address: a record given another controller starts afresh.
    std::string m_occupantName;
    std::string m_occupantAddress;
    LogImage m_logImage;
};

} // namespace vireloom
