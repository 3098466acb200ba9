#include "controller.h"

#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "backgroundwork.h"
#include "controllerentry.h"
#include "controllerreads.h"
#include "core/protocol/controllerreplies.h"
#include "core/protocol/controllerrequests.h"
#include "core/protocol/hostlookup.h"
#include "core/protocol/latin1.h"
#include "core/protocol/replyparsers.h"
#include "core/protocol/usernotices.h"
#include "moorwarden.h"
#include "pluginbinding.h"
#include "recordhost.h"
#include "refreshflags.h"
#include "threadwait.h"

namespace vireloom {

namespace {

constexpr int RefreshTimeoutMs = 3000;
constexpr int RefreshTries = 3;
constexpr int LogNameTimeoutMs = 5000;
constexpr int LogNameTries = 3;
constexpr auto SharingStep = std::chrono::milliseconds(100);
constexpr auto PollClaimStep = std::chrono::milliseconds(20);

// Clears a claimed flag on every way out of the scope.
struct FlagClear {
    std::atomic_flag& flag;
    ~FlagClear() { flag.clear(); }
};

void SplitAddress(const std::string& addressText, std::string& host, int& port)
{
    port = SplitHostPort(addressText, host);
}

class WaitCursor {
public:
    explicit WaitCursor(RecordHost* host) : m_host(host)
    {
        if (m_host != nullptr)
            m_host->BeginWaitCursor();
    }
    ~WaitCursor()
    {
        if (m_host != nullptr)
            m_host->EndWaitCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    RecordHost* m_host;
};

class ProgressShown {
public:
    ProgressShown(RecordHost* host, const std::string& address) : m_host(host)
    {
        if (m_host != nullptr)
            m_host->BeginProgress(address);
    }
    ~ProgressShown()
    {
        if (m_host != nullptr)
            m_host->EndProgress();
    }
    ProgressShown(const ProgressShown&) = delete;
    ProgressShown& operator=(const ProgressShown&) = delete;

private:
    RecordHost* m_host;
};

} // namespace

Controller::Controller(Moorwarden& manager, int index) : m_manager(manager), m_index(index)
{
    for (IoModule& module : m_modules)
        module = IoModule(this, this);
    for (std::atomic<int32_t>& slot : m_slots)
        slot.store(FreeSlotValue);
}

Controller::~Controller() = default;

/// \brief Keeps the address as entered and its host part and port.
void Controller::SetAddress(const std::string& addressText)
{
    const auto lock = m_manager.WriteLock();
    m_addressText = addressText;
    SplitAddress(addressText, m_host, m_port);
    const std::lock_guard endpointLock(m_endpointMutex);
    m_endpoint = ControllerEndpoint{addressText, m_host, static_cast<uint16_t>(m_port)};
}

void Controller::SetName(const std::string& name)
{
    const auto lock = m_manager.WriteLock();
    m_name = name;
}

void Controller::GetDisplayName(std::string& entry) const
{
    // Written as the list writes entries, so the display name of a nameless controller finds it again.
    const auto lock = m_manager.ReadLock();
    entry = ControllerEntry::Format(m_name, m_addressText);
}

std::string Controller::DisplayName() const
{
    std::string entry;
    GetDisplayName(entry);
    return entry;
}

int Controller::UdpExchange(const std::string& request, std::string& reply, int timeoutMs)
{
    return ExchangeWithEndpoint([&](ControllerEndpoint& endpoint) {
        return controllerExchange(m_exchangeBusy, endpoint, request, reply, timeoutMs, ExchangeWait::Worker,
                                  &m_manager.ExchangeAbort());
    });
}

int Controller::Transact(const std::string& request, std::string& reply, int timeoutMs, int tries)
{
    return ExchangeWithEndpoint([&](ControllerEndpoint& endpoint) {
        return controllerTransact(m_exchangeBusy, endpoint, request, reply, timeoutMs, tries, ExchangeWait::Worker,
                                  &m_manager.ExchangeAbort());
    });
}

// The exchange runs on a copy of the endpoint, so no reader sees it change.
int Controller::ExchangeWithEndpoint(const std::function<int(ControllerEndpoint&)>& exchange)
{
    ControllerEndpoint endpoint = EndpointNow();
    const int result = exchange(endpoint);
    AdoptEndpoint(endpoint);
    return result;
}

ControllerEndpoint Controller::EndpointNow() const
{
    const std::lock_guard lock(m_endpointMutex);
    return m_endpoint;
}

// What an exchange learnt of the address (a new split, its state) is kept unless the record got
// another address meanwhile.
void Controller::AdoptEndpoint(const ControllerEndpoint& learnt)
{
    {
        const std::lock_guard lock(m_endpointMutex);
        if (learnt.addressText != m_endpoint.addressText)
            return;
        m_endpoint = learnt;
    }
    NoteAddressState(learnt);
}

AddressState Controller::AddressStateNow() const
{
    const std::lock_guard lock(m_endpointMutex);
    if (m_endpoint.port == 0 || !HostLookup::isHostText(m_endpoint.host))
        return AddressState::Malformed;
    return m_endpoint.state;
}

std::string Controller::AddressTrouble(AddressState state)
{
    switch (state) {
    case AddressState::Malformed:
        return "invalid address";
    case AddressState::NotFound:
        return "address not found";
    case AddressState::Unknown:
    case AddressState::Usable:
        break;
    }
    return {};
}

// One event-log line when an address turns out unusable (or unusable another way): the poll tries
// it every second and the window's list rebuilds the records whenever it is shown; the log names it
// once, until the address works again.
void Controller::NoteAddressState(const ControllerEndpoint& learnt)
{
    const std::string trouble = AddressTrouble(learnt.state);
    {
        const std::lock_guard lock(m_endpointMutex);
        const bool told = m_troubleTold == std::make_pair(learnt.addressText, learnt.state);
        if (learnt.state == AddressState::Usable)
            m_troubleTold = {};
        if (trouble.empty() || told)
            return;
        m_troubleTold = {learnt.addressText, learnt.state};
    }
    UserNotices::logEvent(latin1("Controller \"" + DisplayName() + "\": " + trouble + "."));
}

void Controller::SetStatusText(const std::string& text) const
{
    m_manager.SetStatusText(text);
}

int Controller::AnnouncedTransact(const std::string& announcement, const std::string& request, std::string& reply,
                                  int timeoutMs, int tries)
{
    SetStatusText(announcement);
    const int result = Transact(request, reply, timeoutMs, tries);
    SetStatusText("Ready...");
    return result;
}

std::string Controller::ModuleStatusName(const std::string& moduleName, int moduleNumber) const
{
    return m_name + ":" + moduleName + " (" + std::to_string(m_index + 1) + ":" + std::to_string(moduleNumber) + ")";
}

bool Controller::RefreshAborted() const
{
    return m_manager.ExchangeAbort().load();
}

std::atomic_flag& Controller::ModuleBusy()
{
    return m_moduleBusy;
}

void Controller::ReadRecords(const std::function<void()>& read) const
{
    const auto lock = m_manager.ReadLock();
    read();
}

void Controller::PublishRecords(const std::function<void()>& change)
{
    const auto lock = m_manager.WriteLock();
    change();
}

// Waits while another refresh runs; true when that refresh covered every asked flag for this record.
bool Controller::WaitForRunningRefresh(int flags)
{
    const WaitCursor cursor(m_manager.Host());
    const int slot = ClaimFreeSlot();
    bool shared = false;
    for (;;) {
        std::this_thread::sleep_for(SharingStep);
        if (slot >= 0 && (GetSlot(slot) & flags) == flags) {
            shared = true;
            break;
        }
        if (!m_refreshRunning.test())
            break;
    }
    FreeSlot(slot);
    return shared;
}

/// \brief Refreshes the record as the flags ask: 1 when a running refresh did the work, otherwise the
/// modules refreshed (all modules) or 1/0 (the next module), 0 when the controller did not answer.
int Controller::Update(int flags)
{
    while (m_refreshRunning.test_and_set()) {
        if (WaitForRunningRefresh(flags))
            return 1;
    }
    const FlagClear runningClear{m_refreshRunning};
    return Refresh(flags, ModuleClaim::EachModule);
}

// Claims one of the record's flags for the poll, waiting while a dialog's refresh holds it; false
// when the wait was cut short by the exchange abort.
bool Controller::ClaimForPoll(std::atomic_flag& flag) const
{
    while (flag.test_and_set()) {
        if (RefreshAborted())
            return false;
        std::this_thread::sleep_for(PollClaimStep);
    }
    return true;
}

int Controller::PollRefresh(int flags)
{
    if (!ClaimForPoll(m_refreshRunning))
        return 0;
    const FlagClear runningClear{m_refreshRunning};
    if (!ClaimForPoll(m_moduleBusy))
        return 0;
    const FlagClear moduleClear{m_moduleBusy};
    if (ModuleCountNow() < 1)
        Refresh(RefreshInformation, ModuleClaim::HeldByPoll);
    return ModuleCountNow() >= 1 ? Refresh(flags, ModuleClaim::HeldByPoll) : 0;
}

// The refresh itself, under the refresh-running flag that Update or the poll holds; the poll also
// holds the module busy flag for all of its modules.
int Controller::Refresh(int flags, ModuleClaim moduleClaim)
{
    RequestAlarmState();
    if ((flags & RefreshInformation) != 0) {
        std::string reply;
        const int result = AnnouncedTransact("Request controller information for " + DisplayNameForStatus() + "...",
                                             ControllerRequests::readInformation(), reply, RefreshTimeoutMs,
                                             RefreshTries);
        if (result <= 0) {
            // A refresh cut short (a stop, a change of the list) found out nothing about the controller.
            if (!RefreshAborted())
                UpdateErrorCounts(1);
            return 0;
        }
        ParseInformation(reply);
        const auto lock = m_manager.WriteLock();
        m_informationValid = true;
    }
    if ((flags & RefreshLogInfo) != 0)
        ReadLoggedNames();
    int moduleCount = 0;
    int next = 0;
    {
        const auto lock = m_manager.WriteLock();
        moduleCount = m_moduleCount;
        if (moduleCount < 1) {
            m_nextModule = -1;
            return 0;
        }
        if ((flags & RefreshAllModules) == 0) {
            next = m_nextModule + 1 >= moduleCount ? 0 : m_nextModule + 1;
            m_nextModule = next;
        }
    }
    if ((flags & RefreshAllModules) != 0) {
        const int refreshed = UpdateModules(flags, moduleCount, moduleClaim);
        OrAllSlots(flags);
        return refreshed;
    }
    return RefreshModule(next, flags, moduleClaim) > 0 ? 1 : 0;
}

int Controller::RefreshModule(int module, int flags, ModuleClaim moduleClaim)
{
    IoModule& record = m_modules[static_cast<size_t>(module)];
    return moduleClaim == ModuleClaim::EachModule ? record.Update(flags) : record.Refresh(flags);
}

std::string Controller::DisplayNameForStatus() const
{
    const auto lock = m_manager.ReadLock();
    return m_name + " (" + std::to_string(m_index + 1) + ")";
}

int Controller::UpdateModules(int flags, int moduleCount, ModuleClaim moduleClaim)
{
    int refreshed = 0;
    for (int i = 0; i < moduleCount; ++i) {
        if (RefreshModule(i, flags, moduleClaim) > 0)
            ++refreshed;
    }
    return refreshed;
}

// The names of the logged variables (34, then 40 per variable); a failure keeps the list as it was.
void Controller::ReadLoggedNames()
{
    std::string reply;
    const int result = AnnouncedTransact("Request data logging information for " + DisplayNameForStatus() + "...",
                                         ControllerRequests::readLogOptions(), reply, RefreshTimeoutMs, RefreshTries);
    if (result <= 0)
        return;
    // A controller that logs nothing keeps the names it had (no name request is sent); a count no
    // record can hold is a damaged reply, not a billion name requests.
    const LogOptions options = ControllerReplies::parseLogOptions(reply);
    if (options.numbersRead < 2 || options.variableCount <= 0 || options.variableCount > LogOptions::kMaxVariables)
        return;
    std::vector<std::string> names;
    for (int i = 0; i < options.variableCount; ++i) {
        std::string nameReply;
        if (Transact(ControllerRequests::readLogVariableName(i), nameReply, LogNameTimeoutMs, LogNameTries) <= 0)
            return;
        names.push_back(ControllerReplies::parseLogVariableName(nameReply));
    }
    // Replaced whole and in index order: the history window labels its columns with this list.
    const auto lock = m_manager.WriteLock();
    m_loggedNames = std::move(names);
}

/// \brief Reads the alarm state (24); 1 when read. A reply without a number keeps the state.
int Controller::RequestAlarmState()
{
    std::string reply;
    if (Transact(ControllerRequests::readAlarmState(), reply, RefreshTimeoutMs, RefreshTries) <= 0)
        return 0;
    // A reply without a number ("<OK>", "< ! >") is no reading: it must not clear an alarm.
    const std::optional<int> state = ControllerReplies::parseSingleNumber(reply);
    if (!state)
        return 0;
    m_alarmState.store(*state);
    return 1;
}

/// \brief Fills the module records from the information reply (17); the new module count.
int Controller::ParseInformation(const std::string& reply)
{
    // Parsed into copies, so fields that a short group does not reach keep their values.
    std::vector<IoModule> working;
    std::string addressText;
    {
        const auto lock = m_manager.ReadLock();
        working.assign(m_modules.begin(), m_modules.end());
        addressText = m_addressText;
    }
    size_t count = 0;
    for (const std::string_view piece : SplitReplyTokens(reply, ">")) {
        const size_t start = piece.find_first_not_of(" \t\r\n<");
        if (start == std::string::npos || count == MaxModules)
            break;
        working[count].ParseInformation(std::string(piece.substr(start)), static_cast<int>(count) + 1, addressText);
        ++count;
    }
    {
        const auto lock = m_manager.WriteLock();
        for (size_t i = 0; i < count; ++i)
            m_modules[i].AdoptInformation(working[i]);
        m_moduleCount = static_cast<int>(count);
    }
    SetStatusText("Ready...");
    return static_cast<int>(count);
}

void Controller::UpdateErrorCounts(int failed)
{
    {
        const auto lock = m_manager.WriteLock();
        for (int i = 0; i < m_moduleCount; ++i) {
            IoModule& module = m_modules[static_cast<size_t>(i)];
            module.m_previousMisses = module.m_misses;
            module.m_misses = failed == 0 ? 0 : module.m_misses + 1;
        }
    }
    if (RecordHost* host = m_manager.Host())
        host->PostRefreshView(1);
}

int Controller::ModuleCountNow() const
{
    const auto lock = m_manager.ReadLock();
    return m_moduleCount;
}

int Controller::AnyModuleRestored() const
{
    const auto lock = m_manager.ReadLock();
    for (int i = 0; i < m_moduleCount; ++i) {
        if (m_modules[static_cast<size_t>(i)].CommunicationRestored())
            return 1;
    }
    return 0;
}

int Controller::GetInputNames(std::vector<std::string>& names) const
{
    names.clear();
    const auto lock = m_manager.ReadLock();
    for (int i = 0; i < m_moduleCount; ++i)
        m_modules[static_cast<size_t>(i)].AppendInputNames(names);
    return static_cast<int>(names.size());
}

int Controller::GetOutputNames(std::vector<std::string>& names) const
{
    names.clear();
    const auto lock = m_manager.ReadLock();
    for (int i = 0; i < m_moduleCount; ++i)
        m_modules[static_cast<size_t>(i)].AppendOutputNames(names);
    return static_cast<int>(names.size());
}

int Controller::GetLoggedNames(std::vector<std::string>& names) const
{
    const auto lock = m_manager.ReadLock();
    names = m_loggedNames;
    return static_cast<int>(names.size());
}

void Controller::SetLoggedNames(const std::vector<std::string>& names)
{
    const auto lock = m_manager.WriteLock();
    m_loggedNames = names;
}

void Controller::SetLogVariableNames(const std::vector<std::string>& names)
{
    const auto lock = m_manager.WriteLock();
    m_logColumnNames = names;
}

/// \brief How many points of all modules carry the name; the first module that does and the ORed use flags.
int Controller::FindVariable(const std::string& name, int& firstModule, int& flags) const
{
    if (name.empty())
        return 0;
    firstModule = -1;
    flags = 0;
    int total = 0;
    const auto lock = m_manager.ReadLock();
    for (int i = 0; i < m_moduleCount; ++i) {
        const int count = m_modules[static_cast<size_t>(i)].FindVariable(name, flags);
        if (count > 0) {
            total += count;
            if (firstModule < 0)
                firstModule = i;
        }
    }
    return total;
}

/// \brief Refreshes the names of the network, then reports every name used more than once in this
/// controller's modules; the number reported, or -1 when the controller list is empty.
int Controller::CheckVariableNames(std::string& message)
{
    if (m_manager.Count() == 0) {
        m_manager.LoadFromList(1);
        PollForNames(RefreshPoll);
        if (m_manager.Count() == 0) {
            message = "Current list of controllers is empty.\r\r\nPlease add controllers to the list.";
            return -1;
        }
    } else {
        PollForNames(RefreshAllModules | RefreshModuleNames | RefreshInformation);
    }
    message.clear();
    std::vector<std::string> names;
    {
        const auto lock = m_manager.ReadLock();
        for (int i = 0; i < m_moduleCount; ++i) {
            const auto& moduleNames = m_modules[static_cast<size_t>(i)].VariableNames();
            names.insert(names.end(), moduleNames.begin(), moduleNames.end());
        }
    }
    std::vector<std::string> reported;
    for (const std::string& name : names) {
        int firstModule = -1;
        int flags = 0;
        if (FindVariable(name, firstModule, flags) <= 1)
            continue;
        if (std::find(reported.begin(), reported.end(), name) != reported.end())
            continue;
        reported.push_back(name);
        message += "Multiple definitions of variable \"" + name + "\" were found.\r\n";
    }
    return static_cast<int>(reported.size());
}

// Every controller is read, each up to its time-outs: a dialog that asks must not freeze meanwhile.
void Controller::PollForNames(int flags)
{
    const ProgressShown progress(m_manager.Host(), EndpointNow().addressText);
    BackgroundWork::Run([this, flags] { m_manager.Poll(flags); });
}

/// \brief Reads the three passwords from the settings block (page 0 of the log memory); 1 when read.
int Controller::ReadAccessPasswords()
{
    return m_access.ReadAccessPasswords(AccessRoad());
}

void Controller::SetPasswordsLoaded(int loaded)
{
    m_access.SetPasswordsLoaded(loaded);
}

// Called under the records lock (Moorwarden::ForgetAccess); the access check has a lock of its own.
void Controller::ForgetAccess()
{
    m_access.ForgetAccess();
}

/// \brief 1 when every asked access level is open, asking the user for the passwords of those still
/// locked; 0 when refused.
int Controller::CheckAccess(int levelMask)
{
    return m_access.CheckAccess(levelMask, AccessRoad());
}

// The record's side of the access check: its address, the process-wide flag, the network manager's
// prompt, and the read of the settings page with the wait cursor shown.
AccessCheck::Road Controller::AccessRoad()
{
    std::string addressText;
    {
        const auto lock = m_manager.ReadLock();
        addressText = m_addressText;
    }
    auto readPage = [this, addressText](BlockBuffer& page) {
        const WaitCursor cursor(m_manager.Host());
        // An address that cannot be used is the record's state (its row says so), not a box.
        ControllerEndpoint endpoint = EndpointNow();
        const std::optional<std::string> numeric =
            numericAddressText(addressText, WaitOfThisThread(), RefreshTimeoutMs, endpoint.state);
        AdoptEndpoint(endpoint);
        if (!numeric)
            return 0;
        return blockExchange(*numeric, ControllerRequests::readEepromPage(0), page, RefreshTimeoutMs,
                             WaitOfThisThread());
    };
    return AccessCheck::Road{addressText, m_manager.AccessCheckRunning(), m_manager.GetAccessPrompt(), readPage};
}

int Controller::FindFreeSlot() const
{
    for (int i = 0; i < SlotCount; ++i) {
        if (m_slots[static_cast<size_t>(i)].load() == FreeSlotValue)
            return i;
    }
    return -1;
}

/// \brief Takes the first free slot for a waiting refresh, without flags; -1 when none is free.
int Controller::ClaimFreeSlot()
{
    for (int i = 0; i < SlotCount; ++i) {
        int32_t expected = FreeSlotValue;
        if (m_slots[static_cast<size_t>(i)].compare_exchange_strong(expected, 0))
            return i;
    }
    return -1;
}

void Controller::FreeSlot(int slot)
{
    if (slot >= 0 && slot < SlotCount)
        m_slots[static_cast<size_t>(slot)].store(FreeSlotValue);
}

int32_t Controller::GetSlot(int slot) const
{
    return slot >= 0 && slot < SlotCount ? m_slots[static_cast<size_t>(slot)].load() : FreeSlotValue;
}

void Controller::OrAllSlots(int mask)
{
    for (std::atomic<int32_t>& slot : m_slots) {
        int32_t value = slot.load();
        while (value != FreeSlotValue && !slot.compare_exchange_weak(value, value | mask)) {
        }
    }
}

/// \brief The plug-in file of the module with that 1-based number; 0 for a number outside the module list.
int Controller::GetPluginFileName(int moduleNumber, std::string& fileName) const
{
    if (moduleNumber < 1 || moduleNumber > m_moduleCount)
        return 0;
    fileName = PluginBinding::FileName(m_modules[static_cast<size_t>(moduleNumber - 1)].TypeNumber());
    return 1;
}

// The dialogs' reads: forwarded to the reads the network manager was given.
int Controller::RequestLogInfo()
{
    return ForwardRead(0, [&](ControllerReads& reads) { return reads.RequestLogInfo(*this); });
}

int Controller::ReadLogRecord(int index, int& year, int& month, int& day, int& hour, int& minute,
                              std::vector<int>& values)
{
    return ForwardRead(-1, [&](ControllerReads& reads) {
        return reads.ReadLogRecord(*this, index, year, month, day, hour, minute, values);
    });
}

int Controller::ReadLogRecords(int from, int to, const std::function<bool(const LogRecord&)>& take)
{
    return ForwardRead(0, [&](ControllerReads& reads) { return reads.ReadLogRecords(*this, from, to, take); });
}

int Controller::GetLogTimes(std::span<int64_t> times)
{
    return ForwardRead(0, [&](ControllerReads& reads) { return reads.GetLogTimes(*this, times); });
}

int Controller::GetLogSeries(const std::string& name, std::span<int32_t> values, int& count)
{
    return ForwardRead(0, [&](ControllerReads& reads) { return reads.GetLogSeries(*this, name, values, count); });
}

int Controller::RecordAddress(int index)
{
    return ForwardRead(-1, [&](ControllerReads& reads) { return reads.RecordAddress(*this, index); });
}

int Controller::RecordPage(int index)
{
    return ForwardRead(-1, [&](ControllerReads& reads) { return reads.RecordPage(*this, index); });
}

int Controller::ReadNumber(int parameter, int& value)
{
    return ForwardRead(0, [&](ControllerReads& reads) { return reads.ReadNumber(*this, parameter, value); });
}

int Controller::WriteNumbers(int parameter, int value)
{
    return ForwardRead(0, [&](ControllerReads& reads) { return reads.WriteNumbers(*this, parameter, value); });
}

int Controller::PeekExecution(std::string& text, QObject* parentWindow)
{
    return ForwardRead(0, [&](ControllerReads& reads) { return reads.PeekExecution(*this, text, parentWindow); });
}

int Controller::RequestIdentity(std::string& name, uint32_t& hid, std::string& version, bool storeName)
{
    return ForwardRead(0, [&](ControllerReads& reads) {
        return reads.RequestIdentity(*this, name, hid, version, storeName);
    });
}

int Controller::ReadProgram(std::span<uint8_t, 4096> image, int& codeFlags, std::vector<std::string>& names,
                            std::string& error)
{
    return ForwardRead(0, [&](ControllerReads& reads) {
        return reads.ReadProgram(*this, image, codeFlags, names, error);
    });
}

int Controller::ReadParameterBlocks(std::vector<std::string>& names)
{
    return ForwardRead(-1, [&](ControllerReads& reads) { return reads.ReadParameterBlocks(*this, names); });
}

// Without reads (a network manager built without them) every read fails as an unanswered one.
int Controller::ForwardRead(int failed, const std::function<int(ControllerReads&)>& read)
{
    ControllerReads* reads = m_manager.Reads();
    Q_ASSERT_X(reads != nullptr, "Controller", "the network manager was given no reads (Moorwarden::SetReads)");
    return reads != nullptr ? read(*reads) : failed;
}

/// \brief Marks one page (or, for a negative page, the whole image) as not read.
void Controller::InvalidateLogPage(int page)
{
    const auto lock = m_manager.WriteLock();
    m_logImage.Invalidate(page);
}

bool Controller::StoreLogPage(int page, const uint8_t* bytes)
{
    const auto lock = m_manager.WriteLock();
    return m_logImage.Store(page, bytes);
}

bool Controller::CopyLogBytes(int offset, int count, uint8_t* out) const
{
    const auto lock = m_manager.ReadLock();
    return m_logImage.Copy(offset, count, out);
}

bool Controller::IsLogPageLoaded(int page) const
{
    const auto lock = m_manager.ReadLock();
    return m_logImage.Loaded(page);
}

void Controller::SetLogGeometry(const LogGeometry& geometry)
{
    const auto lock = m_manager.WriteLock();
    m_geometry = geometry;
}

void Controller::SetNewestRecordAddress(int address)
{
    const auto lock = m_manager.WriteLock();
    m_newestRecordAddress = address;
}

void Controller::SetProgressWindow(QObject* window)
{
    const auto lock = m_manager.WriteLock();
    m_progressWindow = window;
}

void Controller::SetHistoryPosition(int position)
{
    const auto lock = m_manager.WriteLock();
    m_historyPosition = position;
}

// Gives the record a controller of the list (called under the records lock). A record that gets
// another controller than its previous occupant (another name or address: a rebuild after a removal
// moves every later controller up one record) forgets what it held of that one: shown or exported,
// the other controller's log would pass for this one's. Its modules are that controller's too until
// the module list is read again, which its windows wait for while the information is not valid.
void Controller::Assign(int index, const std::string& name, const std::string& addressText)
{
    if (addressText != m_occupantAddress || !ControllerEntry::SameName(name, m_occupantName))
        ForgetOccupant();
    m_occupantAddress = addressText;
    m_occupantName = name;
    m_inUse = true;
    m_index = index;
    m_name = name;
    m_addressText = addressText;
    SplitAddress(addressText, m_host, m_port);
    const std::lock_guard endpointLock(m_endpointMutex);
    m_endpoint = ControllerEndpoint{addressText, m_host, static_cast<uint16_t>(m_port)};
}

void Controller::ForgetOccupant()
{
    m_alarmState.store(0);
    m_informationValid = false;
    m_loggedNames.clear();
    m_logColumnNames.clear();
    m_logImage.Forget();
    m_geometry = LogGeometry{};
    m_newestRecordAddress = -1;
    m_historyPosition = 0;
}

// Empties name and address (called under the records lock); everything else waits for reuse.
void Controller::Release()
{
    m_name.clear();
    m_addressText.clear();
    m_host.clear();
    m_port = DefaultPort;
    const std::lock_guard endpointLock(m_endpointMutex);
    m_endpoint = ControllerEndpoint{};
}

} // namespace vireloom
