/*
 * Switches one point over by reading the module's values, flipping that point and writing the
 * outputs back. The policy decides what the other outputs send, which values stay held afterwards
 * and when the states are shown. All steps share the session's one value array, so their order
 * matters.
 */
#include "outputswitcher.h"

namespace vireloom {
namespace {

constexpr std::string_view kCaption = "Vireloom";

}  // namespace

void OutputSwitcher::refresh(const std::function<void()>& showStates)
{
    if (m_session.type().changeOutputsRefreshReads && m_session.readValues(false) == 0) {
        m_session.prompts().warn(kCannotReadCurrentValues, kCaption);
        return;
    }
    showStates();
}

void OutputSwitcher::setOtherOutputs(int point, SwitchPolicy::Others others)
{
    if (others == SwitchPolicy::Others::AsRead)
        return;
    PointValues& values = m_session.values();
    // With three outputs and point 1 switched, LeftUnchanged marks points 0 and 2, while
    // RelaysUnchangedBeeperAsRead marks only point 2.
    for (int other = 0; other < m_session.identity().outputCount && other < kModulePointCount; ++other) {
        const bool beeperAsRead = others == SwitchPolicy::Others::RelaysUnchangedBeeperAsRead && other == 0;
        if (other != point && !beeperAsRead)
            values[static_cast<std::size_t>(other)] = ModuleRequests::kLeaveUnchanged;
    }
}

void OutputSwitcher::toggle(int point, const SwitchPolicy& policy, const std::function<void()>& showStates)
{
    if (point < 0 || point >= kModulePointCount)
        return;
    if (m_session.readValues(policy.freshReading) == 0) {
        if (policy.busyMessageOnFailedRead) {
            m_session.prompts().warn(kCannotReadCurrentValues, kCaption);
            showStates();
        }
        return;
    }
    PointValues& values = m_session.values();
    // Copied before the first change, since the put-back policies need the values as read.
    const PointValues read = values;
    const std::size_t at = static_cast<std::size_t>(point);
    // Any nonzero value counts as on: 0 becomes onValue, and both 1 and -1 become 0.
    const bool switchOn = values[at] == 0;
    values[at] = switchOn ? policy.onValue : 0;
    // Must precede setOtherOutputs, or the display would receive the "leave unchanged" markers as
    // states.
    if (policy.shown == SwitchPolicy::Shown::BeforeWrite)
        showStates();
    setOtherOutputs(point, policy.others);
    const bool written = m_session.writeOutputs() != 0;
    const int sent = values[at];
    switch (policy.afterwards) {
    case SwitchPolicy::Afterwards::KeepSent:
        break;
    case SwitchPolicy::Afterwards::PutBackKeepSwitched:
        values = read;
        values[at] = sent;
        break;
    case SwitchPolicy::Afterwards::PutBackSwitchedAsOneOrZero:
        values = read;
        values[at] = switchOn ? 1 : 0;
        break;
    }
    if (policy.shown == SwitchPolicy::Shown::Always || (policy.shown == SwitchPolicy::Shown::IfWritten && written))
        showStates();
}

}  // namespace vireloom
