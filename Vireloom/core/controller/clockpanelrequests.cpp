/*
 * Runs the clock and program-switch exchanges over a transport held by reference, which must
 * outlive this object. Each method sends its request, checks the reply and returns a code that
 * tells a failed exchange from an unusable reply. A clock or flags value is handed out only on
 * success, so after a failure the caller's variable keeps what it held.
 */
#include "clockpanelrequests.h"

#include "controllerclock.h"
#include "dialogtransport.h"
#include "core/protocol/controllerreplies.h"
#include "core/protocol/controllerrequests.h"
#include "core/protocol/replyparsers.h"

#include <algorithm>
#include <vector>

namespace vireloom {

namespace {

using Window = DialogTransport::Window;

constexpr int kMaxReplyNumbers = 1024;

// The flags byte: the low eight bits of the first hexadecimal number of a request-32 reply, when
// the reply holds enough numbers. Only those bits are ever written back.
bool programFlags(const std::string& reply, int minimumNumbers, int& flags)
{
    std::vector<int64_t> numbers;
    // The floor of one number keeps front() below from reading an empty list, even if a caller
    // asks for a minimum of zero.
    if (ParseReplyNumbers(reply, numbers, kMaxReplyNumbers, 16) < std::max(minimumNumbers, 1))
        return false;
    flags = static_cast<int>(numbers.front() & 0xFF);
    return true;
}

} // namespace

ClockPanelRequests::ClockPanelRequests(DialogTransport& transport)
    : m_transport(transport)
{
}

DialogFailure ClockPanelRequests::ReadClock(QDateTime& clock)
{
    std::string reply;
    if (!m_transport.Exchange(ControllerRequests::readClock(), reply, Window::Hidden))
        return DialogFailure::ReadClockExchange;
    const auto reading = ControllerReplies::parseClock(reply);
    if (!reading)
        return DialogFailure::ReadClockReply;
    clock = ControllerClock::FromReading(*reading);
    return DialogFailure::None;
}

DialogFailure ClockPanelRequests::WriteClock(const QDate& date, const QTime& time)
{
    std::string reply;
    const std::string request = ControllerRequests::writeClock(ControllerClock::ToReading(date, time));
    if (!m_transport.Exchange(request, reply, Window::Progress))
        return DialogFailure::WriteClockExchange;
    return ControllerReplies::isOk(reply) ? DialogFailure::None : DialogFailure::WriteClockReply;
}

DialogFailure ClockPanelRequests::ReadProgramFlags(int& flags)
{
    std::string reply;
    if (!m_transport.Exchange(ControllerRequests::readCodeOptions(), reply, Window::Hidden))
        return DialogFailure::ReadProgramExchange;
    return programFlags(reply, 2, flags) ? DialogFailure::None : DialogFailure::ReadProgramReply;
}

DialogFailure ClockPanelRequests::SwitchProgram(bool run, bool& written)
{
    written = false;
    std::string reply;
    if (!m_transport.Exchange(ControllerRequests::readCodeOptions(), reply, Window::Progress))
        return DialogFailure::SwitchReadExchange;
    int flags = 0;
    if (!programFlags(reply, 1, flags))
        return DialogFailure::SwitchReadReply;
    // Already in the wanted state, so nothing is sent: flags 0x05 with run true ends here, while
    // 0x04 with run true goes on to the write.
    if (((flags & 1) != 0) == run)
        return DialogFailure::None;
    // Set before the exchange, so it stays true when the write goes unanswered or is refused; the
    // caller can't then assume the controller is unchanged.
    written = true;
    if (!m_transport.Exchange(ControllerRequests::switchProgram(flags, run), reply, Window::Progress))
        return DialogFailure::SwitchWriteExchange;
    return ControllerReplies::isOk(reply) ? DialogFailure::None : DialogFailure::SwitchWriteReply;
}

} // namespace vireloom
