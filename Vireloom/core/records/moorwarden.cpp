#include "moorwarden.h"

#include <thread>

#include "controllerentry.h"
#include "core/protocol/controllerrequests.h"
#include "core/protocol/receivedname.h"
#include "core/protocol/replyparsers.h"
#include "recordhost.h"
#include "refreshflags.h"
#include "threadwait.h"

namespace vireloom {

namespace {

constexpr int IdentityTimeoutMs = 3000;
constexpr int IdentityTries = 3;

} // namespace

Moorwarden::Moorwarden()
{
    for (int i = 0; i < MaxControllers; ++i)
        m_controllers[static_cast<size_t>(i)] = std::make_unique<Controller>(*this, i);
}

Moorwarden::~Moorwarden() = default;

int Moorwarden::IsValidIndex(int index) const
{
    return index >= 0 && index < m_count.load() ? 1 : 0;
}

/// \brief Empties the list of controllers; the records keep their other fields until reused.
int Moorwarden::Clear()
{
    const PollGate::Change change(m_gate);
    const auto lock = WriteLock();
    m_count.store(0);
    m_nextController.store(-1);
    for (auto& controller : m_controllers)
        controller->Release();
    return 0;
}

int Moorwarden::FindControllerLocked(const std::string& name, const std::string& addressText) const
{
    for (int i = 0; i < m_count.load(); ++i) {
        const Controller& controller = *m_controllers[static_cast<size_t>(i)];
        if (controller.InUse() && ControllerEntry::SameName(controller.Name(), name) &&
            controller.AddressText() == addressText)
            return i;
    }
    return -1;
}

/// \brief The index of the controller with this name and address text, or -1. An empty name and
/// "blank_name" are the same name, as the entry writes it.
int Moorwarden::FindController(const std::string& name, const std::string& addressText) const
{
    const auto lock = ReadLock();
    return FindControllerLocked(name, addressText);
}

/// \brief The controller of an entry, read as AddController reads it (a bare address included), or -1.
int Moorwarden::FindEntry(const std::string& entry) const
{
    std::string name;
    std::string addressText;
    ControllerEntry::Split(entry, name, addressText);
    return FindController(name, addressText);
}

int Moorwarden::AnyAlarm() const
{
    const auto lock = ReadLock();
    for (int i = 0; i < m_count.load(); ++i) {
        const Controller& controller = *m_controllers[static_cast<size_t>(i)];
        if (controller.InUse() && controller.AlarmState() > 0)
            return 1;
    }
    return 0;
}

void Moorwarden::InvalidateLogImage(int index, int page)
{
    if (IsValidIndex(index)) {
        m_controllers[static_cast<size_t>(index)]->InvalidateLogPage(page);
        return;
    }
    for (int i = 0; i < m_count.load(); ++i)
        m_controllers[static_cast<size_t>(i)]->InvalidateLogPage(page);
}

/// \brief Clears every record's unlocked levels and passwords, so old passwords open nothing.
void Moorwarden::ForgetAccess()
{
    const auto lock = WriteLock();
    for (const std::unique_ptr<Controller>& controller : m_controllers) {
        if (controller)
            controller->ForgetAccess();
    }
}

void Moorwarden::FormatEntry(std::string& entry, const std::string& name, const std::string& addressText)
{
    entry = ControllerEntry::Format(name, addressText);
}

void Moorwarden::ParseEntry(const std::string& entry, std::string& name, std::string& addressText)
{
    ControllerEntry::Parse(entry, name, addressText);
}

int Moorwarden::AddControllerLocked(const std::string& entry)
{
    std::string name;
    std::string addressText;
    ControllerEntry::Split(entry, name, addressText);
    const auto lock = WriteLock();
    if (FindControllerLocked(name, addressText) >= 0)
        return 1;
    const int index = m_count.load();
    if (index >= MaxControllers)
        return 0;
    m_controllers[static_cast<size_t>(index)]->Assign(index, name, addressText);
    m_count.store(index + 1);
    return 1;
}

/// \brief Adds the controller of an entry unless it is present; 0 when the list is full.
int Moorwarden::AddController(const std::string& entry)
{
    const PollGate::Change change(m_gate);
    return AddControllerLocked(entry);
}

/// \brief Rebuilds the records from the application's controller list (with reset, from empty);
/// the number of entries in the list.
int Moorwarden::LoadFromList(int reset)
{
    const std::vector<std::string> entries = m_host != nullptr ? m_host->ControllerList() : std::vector<std::string>();
    const PollGate::Change change(m_gate);
    if (reset != 0) {
        const auto lock = WriteLock();
        m_count.store(0);
        m_nextController.store(-1);
        for (auto& controller : m_controllers) {
            controller->Release();
            controller->m_inUse = false;
        }
    }
    for (const std::string& entry : entries)
        AddControllerLocked(entry);
    return static_cast<int>(entries.size());
}

void Moorwarden::SaveToList(int clear)
{
    if (m_host == nullptr)
        return;
    std::vector<std::string> entries = clear != 0 ? std::vector<std::string>() : m_host->ControllerList();
    {
        const auto lock = ReadLock();
        for (int i = 0; i < m_count.load(); ++i) {
            const Controller& controller = *m_controllers[static_cast<size_t>(i)];
            if (controller.InUse())
                entries.push_back(ControllerEntry::Format(controller.Name(), controller.AddressText()));
        }
    }
    m_host->SetControllerList(entries);
}

int Moorwarden::AddMissing(const std::vector<std::string>& entries)
{
    int added = 0;
    for (const std::string& entry : entries) {
        if (FindEntry(entry) == -1 && AddController(entry) > 0)
            ++added;
    }
    return added;
}

/// \brief Refreshes the network as the flags ask: every controller (RefreshAllModules) or the next
/// one in turn; the number of module refreshes that got an answer.
int Moorwarden::Poll(int flags)
{
    if (m_count.load() == 0) {
        m_nextController.store(-1);
        return 0;
    }
    return (flags & RefreshAllModules) != 0 ? PollAll(flags) : PollNext(flags);
}

int Moorwarden::PollController(int index, int flags)
{
    const PollGate::Refresh refresh(m_gate);
    if (!refresh.entered() || !IsValidIndex(index))
        return 0;
    return m_controllers[static_cast<size_t>(index)]->PollRefresh(flags);
}

int Moorwarden::PollWorker(int flags, std::atomic<int>& nextIndex)
{
    int total = 0;
    for (int i = nextIndex++; i < m_count.load(); i = nextIndex++)
        total += PollController(i, flags);
    return total;
}

// Every controller, side by side up to the poll width. Each refresh claims its own record's flags,
// so a dialog's refresh of a record waits for (or shares) the poll's refresh of that record only.
int Moorwarden::PollAll(int flags)
{
    std::atomic<int> nextIndex{0};
    const int width = std::min(m_pollWidth, m_count.load());
    std::vector<std::thread> helpers;
    std::vector<int> totals(static_cast<size_t>(width), 0);
    for (int h = 1; h < width; ++h)
        helpers.emplace_back([&, h] { totals[static_cast<size_t>(h)] = PollWorker(flags, nextIndex); });
    totals[0] = PollWorker(flags, nextIndex);
    for (std::thread& helper : helpers)
        helper.join();
    int total = 0;
    for (int part : totals)
        total += part;
    return total;
}

int Moorwarden::PollNext(int flags)
{
    const PollGate::Refresh refresh(m_gate);
    const int count = m_count.load();
    if (!refresh.entered() || count == 0)
        return 0;
    int next = m_nextController.load() + 1;
    if (next >= count)
        next = 0;
    m_nextController.store(next);
    return m_controllers[static_cast<size_t>(next)]->Update(flags);
}

/// \brief Asks the controller of an entry (or a bare address) for its name with request 16; 1 when it answered.
int Moorwarden::QueryControllerName(const std::string& entry, std::string& name, std::string& addressText,
                                    std::string& reply)
{
    ControllerEntry::Parse(entry, name, addressText);
    if (addressText.empty())
        addressText = entry;
    name.clear();
    reply.clear();
    addressTransact(addressText, ControllerRequests::readIdentity(), reply, IdentityTimeoutMs, IdentityTries, WaitOfThisThread());
    if (reply.empty())
        return 0;
    ExtractIdentityName(reply, name);
    return 1;
}

/// \brief The name of an identity reply ("Name : GH1\r\nVersion : ..."): its third word, split at
/// blanks and line ends, made fit for an entry (ReceivedName); empty when the reply has fewer words.
void Moorwarden::ExtractIdentityName(const std::string& reply, std::string& name)
{
    const std::vector<std::string_view> tokens = SplitReplyTokens(reply, " \r\n");
    name = tokens.size() >= 3 ? ReceivedName::sanitised(tokens[2]) : std::string();
}

/// \brief Reports every pair of equally named modules within one controller (the Remote I/O rows
/// and the name messages tell modules apart by name); the number of pairs.
int Moorwarden::CheckModuleNames(std::string& text) const
{
    text.clear();
    int pairs = 0;
    const auto lock = ReadLock();
    for (int c = 0; c < m_count.load(); ++c) {
        const Controller& controller = *m_controllers[static_cast<size_t>(c)];
        for (int i = 1; i < controller.ModuleCount(); ++i) {
            const std::string& name = controller.Module(i).Name();
            for (int j = 0; j < i; ++j) {
                if (name.empty() || controller.Module(j).Name() != name)
                    continue;
                text += "Multiple modules with the name \"" + name + "\" were found.\r\n";
                ++pairs;
            }
        }
    }
    return pairs;
}

std::optional<ControllerSnapshot> Moorwarden::Snapshot(int index) const
{
    const auto lock = ReadLock();
    if (!IsValidIndex(index))
        return std::nullopt;
    const Controller& controller = *m_controllers[static_cast<size_t>(index)];
    ControllerSnapshot snapshot;
    snapshot.inUse = controller.InUse();
    snapshot.informationValid = controller.InformationValid();
    snapshot.index = controller.Index();
    snapshot.alarmState = controller.AlarmState();
    snapshot.name = controller.Name();
    snapshot.addressText = controller.AddressText();
    snapshot.loggedNames = controller.LoggedNames();
    for (int i = 0; i < controller.ModuleCount(); ++i)
        snapshot.modules.push_back(controller.Module(i));
    return snapshot;
}

std::optional<IoModule> Moorwarden::ModuleSnapshot(int controllerIndex, int moduleIndex) const
{
    const auto lock = ReadLock();
    if (!IsValidIndex(controllerIndex))
        return std::nullopt;
    const Controller& controller = *m_controllers[static_cast<size_t>(controllerIndex)];
    if (moduleIndex < 0 || moduleIndex >= controller.ModuleCount())
        return std::nullopt;
    return controller.Module(moduleIndex);
}

void Moorwarden::SetStatusText(const std::string& text) const
{
    if (m_host != nullptr)
        m_host->SetStatusText(text);
}

} // namespace vireloom
