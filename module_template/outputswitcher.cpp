#include "outputswitcher.h"

namespace vireloom {
namespace {

constexpr std::string_view kCaption = "Vireloom";
constexpr int kOn = -1;

}  // namespace

void OutputSwitcher::toggle(int point, const std::function<void()>& showStates)
{
    const ModuleType& type = m_session.type();
    const OutputSwitch variant = point == 0 ? type.beeperSwitch : type.outputSwitch;
    if (variant == OutputSwitch::CurrentValuesEchoed)
        toggleFromCurrentValues(point, showStates);
    else
        toggleFromFreshValues(variant, point, showStates);
}

void OutputSwitcher::refresh(const std::function<void()>& showStates)
{
    if (m_session.type().changeOutputsRefreshReads && m_session.readValues(false) == 0) {
        m_session.prompts().warn(kCannotReadCurrentValues, kCaption);
        return;
    }
    showStates();
}

void OutputSwitcher::leaveOtherOutputsUnchanged(int point, bool keepBeeper)
{
    PointValues& values = m_session.values();
    for (int other = 0; other < m_session.identity().outputCount && other < kModulePointCount; ++other)
        if (other != point && !(keepBeeper && other == 0))
            values[static_cast<std::size_t>(other)] = ModuleRequests::kLeaveUnchanged;
}

void OutputSwitcher::toggleFromCurrentValues(int point, const std::function<void()>& showStates)
{
    if (m_session.readValues(false) == 0) {
        m_session.prompts().warn(kCannotReadCurrentValues, kCaption);
        showStates();
        return;
    }
    PointValues& values = m_session.values();
    const PointValues read = values;
    int& value = values[static_cast<std::size_t>(point)];
    value = value != 0 ? 0 : kOn;
    showStates();
    // Switching a relay sends the beeper as read; switching the beeper leaves both relays alone.
    leaveOtherOutputsUnchanged(point, point != 0);
    m_session.writeOutputs();
    const int switched = value;
    values = read;
    values[static_cast<std::size_t>(point)] = switched;
}

void OutputSwitcher::toggleFromFreshValues(OutputSwitch variant, int point, const std::function<void()>& showStates)
{
    if (m_session.readValues(true) == 0)
        return;
    PointValues& values = m_session.values();
    const PointValues read = values;
    int& value = values[static_cast<std::size_t>(point)];
    const bool switchOn = value == 0;
    bool written = false;
    switch (variant) {
    case OutputSwitch::FreshOthersEchoed:
        value = switchOn ? 1 : 0;
        m_session.writeOutputs();
        showStates();
        return;
    case OutputSwitch::FreshOthersUnchanged:
        value = switchOn ? kOn : 0;
        leaveOtherOutputsUnchanged(point, false);
        written = m_session.writeOutputs() != 0;
        values = read;
        values[static_cast<std::size_t>(point)] = switchOn ? 1 : 0;
        break;
    case OutputSwitch::FreshBeeperOnly:
    case OutputSwitch::CurrentValuesEchoed:
        value = switchOn ? kOn : 0;
        written = m_session.writeOutputs() != 0;
        break;
    }
    if (written)
        showStates();
}

}  // namespace vireloom
