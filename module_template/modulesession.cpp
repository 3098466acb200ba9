/*
 * Carries one module's configuration, values and names to and from its controller, and keeps the
 * copies that the user interface works on. The request methods build their text with
 * ModuleRequests, pass it to a few exchange and retry helpers, and warn the user once the tries
 * are used up. Address, module number and point counts come from m_identity, which has to be
 * filled before the first request. Apply runs in a fixed order, configuration before module name,
 * and held copies of written data follow only after the module has accepted it.
 */
#include "modulesession.h"

#include "VireloomUdp.h"

namespace vireloom {
namespace {

// Counts whole exchanges, so three tries at 5000 ms can keep the caller waiting about 15 seconds
// before a warning appears. Name writes take their number of tries from the template revision
// instead.
constexpr int kTries = 3;
constexpr int kModuleTimeoutMs = 5000;
constexpr int kOutputsTimeoutMs = 3000;
constexpr std::string_view kCaption = "Vireloom";
constexpr std::string_view kCannotReadConfiguration =
    "Cannot read module configuration.\r\n\r\nPlease check the connections and make sure the units are powered.";
constexpr std::string_view kCannotReadValues =
    "Cannot read current input and output data.\r\n\r\nPlease check the connections and make sure the units are "
    "powered.";
constexpr std::string_view kCannotReadNames =
    "Cannot read module variable names.\r\n\r\nPlease check the connections and make sure the units are powered.";
constexpr std::string_view kCannotWriteConfiguration =
    "Cannot write module configuration.\r\n\r\nPlease check the connections and make sure the units are powered.";
constexpr std::string_view kCannotWriteNames =
    "Cannot write module variable names.\r\n\r\nPlease check the connections and make sure the units are powered.";
constexpr std::string_view kCannotWriteNamesBusy =
    "Cannot write module variable names.\r\n\r\nThe controller may be busy.\r\n\r\nPlease try again.\r\n\r\nIf the "
    "condition persists, please check the connections and make sure the units are powered.";
constexpr std::string_view kCannotWriteOutputs =
    "Cannot write output data.\r\n\r\nPlease check the connections and make sure the units are powered.";

// An empty list passes too, so the caller has to compare the number of replies with the number of
// requests first.
bool allOk(const UdpStringArray& replies)
{
    for (const std::string& reply : replies)
        if (reply != ModuleRequests::kOk)
            return false;
    return true;
}

}  // namespace

ModuleSession::ModuleSession(const ModuleType& type, UserPrompts& prompts) : m_type(type), m_prompts(prompts) {}

/// \brief Before the first read every point shows as not used and no name is known.
void ModuleSession::clearConfigurationsAndNames()
{
    m_saved.fill(0);
    m_edited.fill(0);
    m_names.fill(std::string());
}

// Only a transport result of 1 counts as an answer; callers must not look at the reply after
// false.
bool ModuleSession::exchange(const std::string& request, std::string& reply, int timeoutMs) const
{
    return Udp_NoProgress(m_identity.address, request, reply, timeoutMs) == 1;
}

// Uses the transport's list overload for a single request. A successful call that brings zero or
// two replies still fails, and reply then keeps its former content.
bool ModuleSession::exchangeAsOneRequestList(const std::string& request, std::string& reply, int timeoutMs) const
{
    UdpStringArray replies;
    if (Udp_NoProgress(m_identity.address, UdpStringArray{request}, replies, timeoutMs) != 1 || replies.size() != 1)
        return false;
    reply = replies.front();
    return true;
}

// The template revision picks the form: kOlderTemplate sends the plain request, kNewerTemplate a
// list holding one.
bool ModuleSession::exchangeInTemplateForm(const std::string& request, std::string& reply, int timeoutMs) const
{
    if (m_type.templateRevision.singleRequestForms)
        return exchange(request, reply, timeoutMs);
    return exchangeAsOneRequestList(request, reply, timeoutMs);
}

// A "not ready" answer uses up a try just as silence does, so two of them followed by data still
// succeed. Any other reply is returned as it is, and the caller has to parse it.
bool ModuleSession::readUntilReady(const std::string& request, std::string& reply, bool templateForm) const
{
    for (int attempt = 0; attempt < kTries; ++attempt) {
        const bool answered = templateForm ? exchangeInTemplateForm(request, reply, kModuleTimeoutMs)
                                           : exchange(request, reply, kModuleTimeoutMs);
        if (answered && reply != ModuleRequests::kNotReady)
            return true;
    }
    return false;
}

// Here templateForm = false means a one-request list, while in readUntilReady it means a plain
// request. Any reply other than kOk sends the same request again, so a request passed here must be
// one that can be repeated without adding up.
bool ModuleSession::writeUntilOk(const std::string& request, int timeoutMs, bool templateForm) const
{
    std::string reply;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        const bool answered = templateForm ? exchangeInTemplateForm(request, reply, timeoutMs)
                                           : exchangeAsOneRequestList(request, reply, timeoutMs);
        // The reply outlives each try, so "answered" is tested first; otherwise text left from an
        // earlier try could be judged.
        if (answered && reply == ModuleRequests::kOk)
            return true;
    }
    return false;
}

/// \brief Request 72; 1 when the configuration was read. A damaged reply changes nothing.
int ModuleSession::readConfiguration()
{
    std::string reply;
    if (!readUntilReady(ModuleRequests::moduleCommand(ModuleRequests::ReadConfiguration, m_identity.moduleNumber),
                        reply, false)) {
        m_prompts.warn(kCannotReadConfiguration, kCaption);
        return 0;
    }
    // Parsing goes into a local result, which keeps the saved and edited bytes intact when it
    // fails. That path returns 0 without a message.
    const std::optional<ParsedConfiguration> parsed = ModuleRequests::configuration(reply);
    if (!parsed)
        return 0;
    m_saved = parsed->bytes;
    m_bytesReceived = parsed->count;
    // Unsaved edits are dropped here, and isConfigModified() is false after every successful read.
    m_edited = m_saved;
    return 1;
}

/// \brief Request 83, after 80 when asked; the number of values read (strict types: 1 or 0).
int ModuleSession::readValues(bool refreshFirst)
{
    if (refreshFirst) {
        std::string ignored;
        // The result is not looked at: when the refresh fails, the values are still read as the
        // controller holds them.
        exchangeInTemplateForm(ModuleRequests::refreshInputs(), ignored, m_type.refreshTimeoutMs);
    }
    std::string reply;
    if (!readUntilReady(ModuleRequests::moduleCommand(ModuleRequests::ReadValues, m_identity.moduleNumber), reply,
                        true)) {
        m_prompts.warn(kCannotReadValues, kCaption);
        return 0;
    }
    // In strict mode 16 values give 1 and 15 give 0; otherwise 15 are returned as 15. Callers
    // compare with 0 to detect failure in both modes.
    const int count = ModuleRequests::values(reply, m_values, m_type.strictValueRead);
    if (m_type.strictValueRead)
        return count == kModulePointCount ? 1 : 0;
    return count;
}

/// \brief Request 79; a reply with fewer names than the module has points is a failed try.
int ModuleSession::readNames()
{
    const std::string request =
        ModuleRequests::moduleCommand(ModuleRequests::ReadVariableNames, m_identity.moduleNumber);
    const int wanted = m_identity.outputCount + m_identity.inputCount;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        std::string reply;
        if (Udp_Progress(m_identity.address, request, reply, kModuleTimeoutMs) == 1 &&
            ModuleRequests::names(reply, wanted, m_names))
            return 1;
    }
    m_prompts.warn(kCannotReadNames, kCaption);
    return 0;
}

/// \brief Request 73 with the edited bytes; they count as saved only once the module took them.
int ModuleSession::writeConfiguration()
{
    // Nothing to send counts as success, which lets applyChanges() go on to the module name.
    if (!isConfigModified())
        return 1;
    // The copy ties m_saved to the bytes that were sent, even if m_edited changes during the
    // exchange.
    const ModuleConfiguration sent = m_edited;
    if (!writeUntilOk(ModuleRequests::configurationWrite(m_identity.moduleNumber, sent), kModuleTimeoutMs, true)) {
        m_prompts.warn(kCannotWriteConfiguration, kCaption);
        return 0;
    }
    m_saved = sent;
    return 1;
}

/// \brief Request 76 for every name (or every changed one) in one list; the names are kept only when all were taken.
int ModuleSession::writeNames(const VariableNames& names, bool onlyChanged)
{
    UdpStringArray requests;
    // With onlyChanged set and two of the sixteen names different, two requests go out and two
    // replies are expected.
    for (int point = 0; point < kModulePointCount; ++point) {
        const std::size_t at = static_cast<std::size_t>(point);
        if (onlyChanged && names[at] == m_names[at])
            continue;
        requests.push_back(ModuleRequests::variableNameWrite(m_identity.moduleNumber, point, names[at]));
    }
    if (requests.empty())
        return 1;
    UdpStringArray replies;
    const int tries = m_type.templateRevision.nameWriteTries;
    const int result = tries > 1 ? Udp_ProgressRetry(m_identity.address, requests, replies, kModuleTimeoutMs, tries)
                                 : Udp_Progress(m_identity.address, requests, replies, kModuleTimeoutMs);
    // The size test comes before allOk, which would accept an empty list. After a failure m_names
    // stays old, so the next onlyChanged call sends all the differing names again, including those
    // the module may already have taken.
    if (result != 1 || replies.size() != requests.size() || !allOk(replies)) {
        m_prompts.warn(m_type.templateRevision.longNameWriteFailureText ? kCannotWriteNamesBusy : kCannotWriteNames,
                       kCaption);
        return 0;
    }
    m_names = names;
    return 1;
}

/// \brief Request 84 with the values of every output, the beeper first.
int ModuleSession::writeOutputs()
{
    // The values are taken from m_values as they stand, so the caller sets them before the call
    // and restores them after it if needed.
    const std::string request =
        ModuleRequests::outputsWrite(m_identity.moduleNumber, m_values, m_identity.outputCount);
    if (!writeUntilOk(request, kOutputsTimeoutMs, false)) {
        m_prompts.warn(kCannotWriteOutputs, kCaption);
        return 0;
    }
    return 1;
}

bool ModuleSession::writeModuleName()
{
    // An empty name would shift the module's group in the controller's module list; it is never sent.
    if (m_editedModuleName.empty() || m_editedModuleName == m_identity.moduleName)
        return true;
    // On failure the identity keeps the old name, so the next Apply finds the difference and tries
    // again.
    if (!writeUntilOk(ModuleRequests::moduleNameWrite(m_identity.moduleNumber, m_editedModuleName),
                      kModuleTimeoutMs, true)) {
        m_prompts.warn(kCannotWriteConfiguration, kCaption);
        return false;
    }
    m_identity.moduleName = m_editedModuleName;
    return true;
}

/// \brief The configuration (73) and then, when it changed, the module name (74).
ModuleSession::ApplyOutcome ModuleSession::applyChanges()
{
    if (!writeConfiguration())
        return ApplyOutcome::ConfigurationFailed;
    // NameFailed therefore means the configuration is already saved; a repeated Apply skips it
    // unless it was edited again.
    if (!writeModuleName())
        return ApplyOutcome::NameFailed;
    return ApplyOutcome::Done;
}

}  // namespace vireloom
