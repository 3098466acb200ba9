/*
 * Runs the exchange sequence of one synchronisation and brings the dialog in line with its result.
 * Synchronize optionally registers, then reads the information, the two HID lists and the detected
 * modules, and only then compares them and updates the view. All requests pass through Exchange,
 * which records a cancel in m_cancelled; the reading loops stop on that flag and Fail uses it to
 * blank the message. The results gather in m_state, which the view draws from, so the state has to
 * be filled before FillModuleList is called.
 */
#include "modulesynchronisation.h"

#include "core/protocol/replyparsers.h"
#include "informationpasses.h"
#include "modulelistlink.h"
#include "synchronisationview.h"
#include "syncresulttext.h"

namespace vireloom {

namespace {

constexpr const char* kNoError = "No error";
constexpr const char* kCannotCommunicate = "Cannot communicate with the controller.\r\n\r\nThe controller may be busy.";
constexpr const char* kEmptyListNote = "\r\n\r\n(an empty module list was reported)";
constexpr const char* kEmptyDetected = "Cannot communicate with the controller.\r\n\r\n(an empty module list was reported)";
constexpr int kRegister = 19;
constexpr int kInformation = 17;
constexpr int kLists = 20;
constexpr int kDetected = 18;

std::string Request(int command)
{
    return "<" + std::to_string(command) + ">";
}

} // namespace

ModuleSynchronisation::ModuleSynchronisation(SynchronisationView& view) : m_view(view)
{
}

/// \brief Reads and compares the module lists (flag 1: registers the detected modules first and
/// refreshes the module records at the end); 1, or 0 with the user's message.
int ModuleSynchronisation::Run(ModuleListLink& link, int flag, std::string& message)
{
    m_link = &link;
    const int result = Synchronize(flag, message);
    // The link is borrowed for this run only, so the pointer is dropped before the caller can
    // destroy the link.
    m_link = nullptr;
    return result;
}

int ModuleSynchronisation::Synchronize(int flag, std::string& message)
{
    message = kNoError;
    m_cancelled = false;
    m_state.masterGroup.clear();
    m_state.informationReply.clear();
    m_state.detectedReply.clear();
    // Registration has to come before the reads, or the lists compared below would predate it.
    if (flag != 0 && !RegisterDetected())
        return Fail(message, kCannotCommunicate);
    std::string failure;
    if (!ReadInformation(failure)) {
        // A failed read disables the list, while a cancel leaves the dialog as it was.
        if (!m_cancelled)
            m_view.EnableModuleList(false);
        return Fail(message, failure);
    }
    if (!ReadModuleLists() || !ReadDetected())
        return Fail(message, kCannotCommunicate);
    m_view.SetHeading("I/O modules :");
    // Emptied before the early return below, so that path's redraw makes no rows from an earlier
    // run's master list.
    m_state.master = HidList();
    if (m_state.detectedGroup.empty()) {
        m_state.masterGroup.clear();
        m_view.SetResultText("An empty module list is reported.");
        m_view.FillModuleList();
        return Fail(message, kEmptyDetected);
    }
    // Only a reply with every module's group may replace the records: a hole would cut the list there.
    if (flag != 0 && m_state.informationComplete)
        m_view.AdoptModuleInformation(m_state.informationReply);
    // Must precede the view calls below: it refills the master list emptied above and sets the
    // flag and counts they show.
    Compare();
    m_view.EnableSynchronize(!m_state.verified);
    m_view.SetResultText(SyncResultText::For(m_state.verified, m_state.master.Count(), m_state.missing, m_state.fresh));
    m_view.EnableModuleList(true);
    m_view.FillModuleList();
    return 1;
}

// The user's Cancel is honoured before each exchange, and after one the transport cut short.
bool ModuleSynchronisation::Exchange(const std::string& request, std::string& reply, int timeoutMs, int tries)
{
    // Once set, the flag refuses all later exchanges of the run, so a caller's loop cannot start
    // another request.
    if (m_cancelled || m_link->Cancelled()) {
        m_cancelled = true;
        return false;
    }
    // Zero tries selects the single-wait form.
    const int result = tries > 0 ? m_link->ProgressRetry(request, reply, timeoutMs, tries)
                                 : m_link->Progress(request, reply, timeoutMs);
    if (result == 1)
        return true;
    // A failure alone does not tell a time-out from a cancel, so the link is asked; the answer
    // decides whether loops go on and whether the user gets a message.
    m_cancelled = m_link->Cancelled();
    return false;
}

bool ModuleSynchronisation::RegisterDetected()
{
    std::string reply;
    // Sent with a single wait of up to 48 seconds and no retry; only the arrival of a reply
    // counts, its content is not examined.
    return Exchange(Request(kRegister), reply, ListTimeoutMs, 0);
}

bool ModuleSynchronisation::ReadInformation(std::string& failure)
{
    InformationPasses passes;
    for (int pass = 0; pass < Passes; ++pass) {
        std::string reply;
        const bool answered = Exchange(Request(kInformation), reply, InformationTimeoutMs, Tries);
        // One unanswered or empty pass fails the whole read, even when earlier passes already gave
        // groups; m_state is then left without them.
        if (!answered || reply.empty()) {
            failure = std::string(kCannotCommunicate) + (answered ? kEmptyListNote : "");
            return false;
        }
        // Passes are merged until Add returns true, at most three; if it never does, what was
        // gathered is still used.
        if (passes.Add(reply))
            break;
    }
    m_state.informationReply = passes.MergedReply();
    m_state.informationGroups = passes.GroupCount();
    m_state.informationComplete = passes.Complete();
    return true;
}

bool ModuleSynchronisation::ReadModuleLists()
{
    for (int pass = 0; pass < Passes && !m_cancelled; ++pass) {
        std::string reply;
        std::vector<std::string> groups;
        // A failed exchange uses up a pass: three passes of three tries allow up to nine waits,
        // unless a cancel ends the loop.
        if (!Exchange(Request(kLists), reply, ListTimeoutMs, Tries))
            continue;
        SplitAngleTokens(reply, groups);
        // The state is written only from a reply of exactly two groups, detected first and
        // registered second; any other count is asked for again.
        if (groups.size() == 2) {
            m_state.detectedGroup = groups[0];
            m_state.masterGroup = groups[1];
            return true;
        }
    }
    return false;
}

bool ModuleSynchronisation::ReadDetected()
{
    for (int pass = 0; pass < Passes && !m_cancelled; ++pass) {
        if (Exchange(Request(kDetected), m_state.detectedReply, InformationTimeoutMs, Tries))
            return true;
    }
    return false;
}

void ModuleSynchronisation::Compare()
{
    m_state.master = HidList::Parse(m_state.masterGroup);
    // Equal lists are not enough: 4 registered HIDs with 3 information groups stay unverified. The
    // groups are compared as text, so a different order also counts as a difference.
    m_state.verified = m_state.detectedGroup == m_state.masterGroup
                    && m_state.master.Count() == m_state.informationGroups;
    if (m_state.verified) {
        m_state.missing = 0;
        m_state.fresh = 0;
        return;
    }
    m_state.detected = HidList::Parse(m_state.detectedGroup);
    m_state.missing = m_state.master.CountAbsentFrom(m_state.detected);
    m_state.fresh = m_state.detected.CountAbsentFrom(m_state.master);
}

int ModuleSynchronisation::Fail(std::string& message, const std::string& text)
{
    // An empty message marks a cancelled run.
    message = m_cancelled ? std::string() : text;
    return 0;
}

} // namespace vireloom
