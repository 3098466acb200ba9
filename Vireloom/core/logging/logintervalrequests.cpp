/*
 * Reads and changes the logging interval one exchange at a time and gives each step that fails its
 * own DialogFailure value. Both methods parse into a local first, so the caller's options keep
 * their old values unless the reply had enough numbers.
 */
#include "logintervalrequests.h"

#include "core/controller/dialogtransport.h"
#include "core/protocol/controllerrequests.h"

namespace vireloom {

using Window = DialogTransport::Window;

LogIntervalRequests::LogIntervalRequests(DialogTransport& transport)
    : m_transport(transport)
{
}

DialogFailure LogIntervalRequests::ReadLogState(LogOptions& options)
{
    std::string reply;
    if (!m_transport.Exchange(ControllerRequests::readLogOptions(), reply, Window::Hidden))
        return DialogFailure::ReadLogExchange;
    const LogOptions read = ControllerReplies::parseLogOptions(reply);
    if (read.numbersRead < 2)
        return DialogFailure::ReadLogReply;
    options = read;
    return DialogFailure::None;
}

DialogFailure LogIntervalRequests::ChangeInterval(int intervalIndex, LogOptions& options, bool& written)
{
    written = false;
    std::string reply;
    if (!m_transport.Exchange(ControllerRequests::readLogOptions(), reply, Window::Progress))
        return DialogFailure::IntervalReadExchange;
    const LogOptions read = ControllerReplies::parseLogOptions(reply);
    if (read.numbersRead < 1)
        return DialogFailure::IntervalReadReply;
    // The settings as read, with the old interval: a successful write below does not update them.
    options = read;
    const auto request = ControllerRequests::writeLogInterval(read.flags, intervalIndex);
    if (!request)
        return DialogFailure::None;
    // Set before the exchange, so it stays true when the write goes unanswered or is refused, as
    // the controller may have received it.
    written = true;
    if (!m_transport.Exchange(*request, reply, Window::Progress))
        return DialogFailure::IntervalWriteExchange;
    return ControllerReplies::isOk(reply) ? DialogFailure::None : DialogFailure::IntervalWriteReply;
}

} // namespace vireloom
