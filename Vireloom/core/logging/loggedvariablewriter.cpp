/*
 * Sends a list of names over the transport in one exchange and one batch. Send reads the log
 * options first, because the request that closes the batch carries their flags back unchanged
 * beside the new count. Batch only builds the request texts and uses no transport.
 */
#include "loggedvariablewriter.h"

#include <algorithm>

#include "core/controller/dialogtransport.h"
#include "core/protocol/controllerreplies.h"
#include "core/protocol/controllerrequests.h"

namespace vireloom {

using Window = DialogTransport::Window;

LoggedVariableWriter::LoggedVariableWriter(DialogTransport& transport)
    : m_transport(transport)
{
}

LoggedVariableWriter::Result LoggedVariableWriter::Send(const std::vector<std::string>& ordered)
{
    std::string reply;
    if (!m_transport.Exchange(ControllerRequests::readLogOptions(), reply, Window::Progress))
        return Result::FlagsUnread;
    const LogOptions options = ControllerReplies::parseLogOptions(reply);
    // Only the flags are used below, so a reply with a single number is enough.
    if (options.numbersRead < 1)
        return Result::FlagsUnread;

    const std::vector<std::string> batch = Batch(ordered, options.flags);
    std::vector<std::string> replies;
    const int answered = m_transport.ExchangeBatch(batch, replies, Window::Progress);
    if (answered <= 0)
        return Result::BatchUnanswered;
    // all_of holds for an empty range and says nothing of missing replies, so the sizes are
    // compared as well: 3 names make a batch of 4, and 3 good replies still give NotUpdated.
    const bool allOk = std::all_of(replies.begin(), replies.end(),
                                   [](const std::string& text) { return ControllerReplies::isOk(text); });
    return replies.size() == batch.size() && allOk ? Result::Written : Result::NotUpdated;
}

std::vector<std::string> LoggedVariableWriter::Batch(const std::vector<std::string>& ordered, int flags)
{
    std::vector<std::string> batch;
    batch.reserve(ordered.size() + 1);
    for (size_t i = 0; i < ordered.size(); ++i)
        batch.push_back(ControllerRequests::writeLogVariableName(static_cast<int>(i), ordered[i]));
    // An empty list still sends this request, with a count of 0.
    batch.push_back(ControllerRequests::writeLogOptions(flags, static_cast<int>(ordered.size())));
    return batch;
}

} // namespace vireloom
