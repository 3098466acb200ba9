#include "iomodule.h"

#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "controller.h"
#include "controllerentry.h"
#include "core/protocol/busyclaim.h"
#include "core/protocol/controllerreplies.h"
#include "core/protocol/controllerrequests.h"
#include "core/protocol/latin1.h"
#include "core/protocol/replyparsers.h"
#include "core/protocol/usernotices.h"
#include "gettypename.h"
#include "moorwarden.h"
#include "pluginbinding.h"
#include "refreshflags.h"
#include "vireloomplugin.h"

namespace vireloom {

namespace {

// Each request weighs the quality down by Decay and an answer adds back Gain = 1 - Decay, so a
// module that always answers stays at exactly 1.0 (the sum is exact in IEEE double).
constexpr double Decay = 0.9;
constexpr double Gain = 1.0 - Decay;

constexpr int PollTimeoutMs = 3000;
constexpr int PollTries = 3;
constexpr std::string_view Blanks = " \t\r\n";
constexpr size_t PluginBufferSize = 1024;

void ShowNameWarning(const std::string& text)
{
    UserNotices::failure(QStringLiteral("module names"),
                         UserNotice{NoticeIcon::Exclamation, QStringLiteral("Vireloom"), latin1(text), 0});
}

// A module has at most 16 points: a larger or negative count from the network is kept to that range,
// so that no reader's sum of counts can overflow or reach past the point arrays.
int PointCountOf(std::string_view token)
{
    return static_cast<int>(std::clamp<int64_t>(ParseLeadingDecimal(token), 0, IoModule::PointCount));
}

// "<" and ">" would open or close a field of the configuration string.
std::string WithoutAngles(std::string text)
{
    std::replace(text.begin(), text.end(), '<', '_');
    std::replace(text.begin(), text.end(), '>', '_');
    return text;
}

std::string TextOr(const std::string& text, const char* whenEmpty)
{
    return text.empty() ? std::string(whenEmpty) : WithoutAngles(text);
}

} // namespace

struct IoModule::RefreshState {
    std::string announcedAs; // "controller:module (c:m)..."
    int moduleNumber = 0;
    double quality = 1.0;
    int misses = 0;
    int previousMisses = 0;
    std::array<std::string, PointCount> names;
    bool namesRead = false;
};

IoModule::IoModule(Controller* owner, ModuleRefreshLink* link) : m_owner(owner), m_link(link) {}

/// \brief Fills the record from its group of the information reply; the module number when complete.
int IoModule::ParseInformation(const std::string& group, int moduleNumber, const std::string& controllerAddress)
{
    m_moduleNumber = moduleNumber;
    const std::vector<std::string_view> tokens = SplitReplyTokens(group, " ");
    if (tokens.empty())
        return 0;
    m_name = std::string(tokens[0]);

    const std::vector<std::string_view> typeParts =
        tokens.size() > 1 ? SplitReplyTokens(tokens[1], ".") : std::vector<std::string_view>();
    m_typeNumber = typeParts.empty() ? 0 : SaturatedInt(ParseLeadingDecimal(typeParts[0]));
    m_revision = typeParts.size() > 1 ? SaturatedInt(ParseLeadingDecimal(typeParts[1])) : 0;
    if (typeParts.size() < 2)
        return 0;
    std::string typeName;
    if (GetTypeName(m_typeNumber, m_revision, typeName))
        m_typeText = " (" + typeName + ")";

    if (tokens.size() < 3)
        return 0;
    uint32_t hid = 0;
    if (ParseHexUint32(tokens[2], hid))
        m_hid = hid;
    if (tokens.size() < 4)
        return 0;
    m_inputCount = PointCountOf(tokens[3]);
    if (tokens.size() < 5)
        return 0;
    m_outputCount = PointCountOf(tokens[4]);

    // The version is the rest after the one separator that ended token 5, blanks and all.
    size_t position = 0;
    for (int token = 0; token < 5; ++token) {
        position = group.find_first_not_of(Blanks, position);
        position = group.find_first_of(Blanks, position);
    }
    const std::string rest = position == std::string::npos ? std::string() : group.substr(position + 1);
    m_version = rest.empty() ? std::string("?") : rest;
    m_controllerAddress = controllerAddress;
    return moduleNumber;
}

void IoModule::AdoptInformation(const IoModule& parsed)
{
    m_name = parsed.m_name;
    m_typeText = parsed.m_typeText;
    m_version = parsed.m_version;
    m_typeNumber = parsed.m_typeNumber;
    m_revision = parsed.m_revision;
    m_hid = parsed.m_hid;
    m_inputCount = parsed.m_inputCount;
    m_outputCount = parsed.m_outputCount;
    m_controllerAddress = parsed.m_controllerAddress;
    m_moduleNumber = parsed.m_moduleNumber;
}

void IoModule::CountMiss()
{
    m_previousMisses = m_misses;
    ++m_misses;
}

IoModule::RefreshState IoModule::BeginRefresh() const
{
    RefreshState state;
    m_link->ReadRecords([&] {
        state.announcedAs = m_link->ModuleStatusName(m_name, m_moduleNumber) + "...";
        state.moduleNumber = m_moduleNumber;
        state.quality = m_connectionQuality;
        state.misses = m_misses;
        state.previousMisses = m_previousMisses;
        state.names = m_variableNames;
    });
    return state;
}

// One request of the refresh. The connection quality decays with every request and regains Gain
// with its answer; an unanswered values or names request decays it once more. False when unanswered.
bool IoModule::Request(const std::string& request, const char* announcement, bool missDecaysTwice,
                       RefreshState& state, std::string& reply, int& result) const
{
    result = m_link->AnnouncedTransact(announcement + state.announcedAs, request, reply, PollTimeoutMs, PollTries);
    state.quality *= Decay;
    if (result <= 0) {
        if (missDecaysTwice)
            state.quality *= Decay;
        return false;
    }
    state.quality += Gain;
    return true;
}

int IoModule::FinishMissed(const RefreshState& state, int result)
{
    // Cut short, the request had no chance to be answered: nothing is counted against the module.
    if (m_link->RefreshAborted())
        return result;
    RefreshState missed = state;
    missed.previousMisses = state.misses;
    missed.misses = state.misses + 1;
    Publish(missed);
    return result;
}

void IoModule::Publish(const RefreshState& state)
{
    m_link->PublishRecords([&] {
        m_connectionQuality = state.quality;
        m_misses = state.misses;
        m_previousMisses = state.previousMisses;
        if (state.namesRead)
            m_variableNames = state.names;
    });
}

// Names from the 79 reply, one group per point; false when a group reports an error or "not ready"
// (its first non-blank character is "!"), the names before it kept.
int IoModule::ParseVariableNames(const std::string& reply, RefreshState& state) const
{
    const ModuleVariableNames parsed = ControllerReplies::parseModuleVariableNames(reply);
    state.namesRead = true;
    std::copy(parsed.names.begin(), parsed.names.end(), state.names.begin());
    if (parsed.moduleError)
        return 0;
    if (parsed.names.size() < PointCount)
        state.names[parsed.names.size()].clear(); // the point after the last group, as the reply ends
    return 1;
}

void IoModule::FetchPointTypes()
{
    std::array<uint8_t, PointCount> types{};
    GetIoTypes(types.data());
    m_link->PublishRecords([&] { m_pointTypes = types; });
}

/// \brief Refreshes configuration (96), values (97) and names (79) as the flags ask; the result of
/// the last request sent, 0 or -1 on failure.
int IoModule::Update(int flags)
{
    BusyClaim claim(m_link->ModuleBusy());
    if (!claim.Claimed())
        return 0;
    return Refresh(flags);
}

// The refresh itself, under the module busy flag that Update or the poll holds.
int IoModule::Refresh(int flags)
{
    RefreshState state = BeginRefresh();
    int result = 0;
    std::string configReply;
    std::string valuesReply;
    const bool wantsConfig = (flags & RefreshModuleConfig) != 0;
    const bool wantsValues = (flags & RefreshModuleValues) != 0;

    if (wantsConfig && !Request(ControllerRequests::readModuleConfigCompact(state.moduleNumber),
                                "Request configuration information for ", false, state, configReply, result))
        return FinishMissed(state, result);
    if (wantsValues && !Request(ControllerRequests::readModuleIoCompact(state.moduleNumber),
                                "Request input/output data for ", true, state, valuesReply, result))
        return FinishMissed(state, result);
    if (wantsConfig) {
        if (const auto configuration = ControllerReplies::parseModuleConfigCompact(configReply))
            m_link->PublishRecords([&] { m_configuration = *configuration; });
        FetchPointTypes();
    }
    if (wantsValues) {
        if (const auto values = ControllerReplies::parseModuleIoCompact(valuesReply))
            m_link->PublishRecords([&] { m_values = *values; });
    }
    if ((flags & RefreshModuleNames) != 0) {
        std::string namesReply;
        if (!Request(ControllerRequests::readModuleVariableNames(state.moduleNumber), "Request variable names for ",
                     true, state, namesReply, result))
            return FinishMissed(state, result);
        const bool namesComplete = ParseVariableNames(namesReply, state) != 0;
        if (!namesComplete) {
            state.quality *= Decay; // the error group
            state.quality *= Decay; // the end of the parse
            FinishMissed(state, -1);
            return -1;
        }
        state.quality = state.quality * Decay + Gain;
    }
    state.previousMisses = state.misses;
    state.misses = 0;
    Publish(state);
    return result;
}

int IoModule::CommunicationRestored() const
{
    return m_previousMisses > m_misses ? 1 : 0;
}

int IoModule::FindVariable(const std::string& name, int& flags) const
{
    int count = 0;
    for (int point = 0; point < PointCount; ++point) {
        if (m_variableNames[static_cast<size_t>(point)] != name)
            continue;
        ++count;
        flags |= IsOutput(point) ? 8 : 4;
        if ((m_configuration[static_cast<size_t>(point)] & 0x01) != 0)
            flags |= 1;
        if ((m_pointTypes[static_cast<size_t>(point)] & 0x08) != 0)
            flags |= 2;
    }
    return count;
}

namespace {

int AppendNonEmpty(const std::array<std::string, IoModule::PointCount>& names, int first, int last,
                   std::vector<std::string>& out)
{
    int count = 0;
    for (int point = std::max(first, 0); point < std::min(last, IoModule::PointCount); ++point) {
        if (!names[static_cast<size_t>(point)].empty()) {
            out.push_back(names[static_cast<size_t>(point)]);
            ++count;
        }
    }
    return count;
}

} // namespace

int IoModule::AppendOutputNames(std::vector<std::string>& names) const
{
    return AppendNonEmpty(m_variableNames, 0, m_outputCount, names);
}

int IoModule::AppendInputNames(std::vector<std::string>& names) const
{
    return AppendNonEmpty(m_variableNames, m_outputCount, m_outputCount + m_inputCount, names);
}

/// \brief "<controller><address><number><module><type><in/out><HID><version>", every field non-empty
/// and free of angle brackets so that the plug-in cannot read a field shifted.
std::string IoModule::ConfigurationString() const
{
    char hid[16];
    std::snprintf(hid, sizeof hid, "%08X", m_hid);
    const std::string typeField =
        std::to_string(m_typeNumber) + "." + std::to_string(m_revision) + " " + m_typeText;
    return "<" + TextOr(m_owner->Name(), ControllerEntry::BlankName) + "><" + TextOr(m_owner->AddressText(), "?") +
           "><" + std::to_string(m_moduleNumber) + "><" + TextOr(m_name, ControllerEntry::BlankName) + "><" +
           WithoutAngles(typeField) + "><" + std::to_string(m_inputCount) + "/" +
           std::to_string(m_outputCount) + "><" + hid + "><" + TextOr(m_version, "?") + ">";
}

int IoModule::GetIoTypes(unsigned char* types16) const
{
    if (types16 == nullptr)
        return 0;
    std::memset(types16, 0, PointCount);
    const auto getIoTypes = PluginBinding::Find<VireloomGetIoTypesFn>(m_typeNumber, "VireloomDLL_GetIoTypes", false);
    if (getIoTypes == nullptr)
        return 0;
    std::array<unsigned char, PointCount> buffer{};
    getIoTypes(buffer.data());
    std::memcpy(types16, buffer.data(), PointCount);
    return 1;
}

int IoModule::GetIoNames(QStringList* names) const
{
    const auto getIoNames = PluginBinding::Find<VireloomGetIoNamesFn>(m_typeNumber, "VireloomDLL_GetIoNames", false);
    if (getIoNames == nullptr)
        return 0;
    getIoNames(names);
    return 1;
}

/// \brief Runs the module's property sheet through its plug-in, then the name checks; 0, or -1 when
/// no plug-in was found or the variable names clash.
int IoModule::Configure(QWidget* parent) const
{
    std::string pluginFile;
    std::string configuration;
    {
        const auto lock = m_owner->Manager().ReadLock();
        if (!m_owner->GetPluginFileName(m_moduleNumber, pluginFile))
            return 0;
        configuration = ConfigurationString();
    }
    const auto configure = PluginBinding::Find<VireloomConfigureFn>(m_typeNumber, "VireloomDLL_Configure", true);
    if (configure == nullptr)
        return -1;
    std::vector<char> buffer(std::max(PluginBufferSize, configuration.size() + 1), '\0');
    std::memcpy(buffer.data(), configuration.data(), configuration.size());
    configure(parent, buffer.data());

    std::string text;
    if (m_owner->Manager().CheckModuleNames(text) > 0)
        ShowNameWarning(text);
    if (m_owner->CheckVariableNames(text) > 0) {
        ShowNameWarning(text);
        return -1;
    }
    return 0;
}

int IoModule::ChangeOutput(QWidget* parent) const
{
    const auto changeOutput =
        PluginBinding::Find<VireloomChangeOutputFn>(m_typeNumber, "VireloomDLL_ChangeOutput", true);
    if (changeOutput == nullptr)
        return -1;
    changeOutput(m_owner->Index(), m_moduleNumber - 1, parent, &m_owner->Manager());
    return 0;
}

} // namespace vireloom
