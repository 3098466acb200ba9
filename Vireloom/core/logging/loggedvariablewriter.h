#pragma once
// Sends a controller the list of variables it is to log: the log flags read afresh (request 34),
// then one batch of a name request (41) per position and, last, the flags with the new number of
// names (35), which is what makes the controller take the new list. Every request must be
// answered "<OK>". The batch cannot be cancelled: cut short it would leave the names half written.

#include <string>
#include <vector>

namespace vireloom {

class DialogTransport;

class LoggedVariableWriter {
public:
    enum class Result {
        Written,         ///< every request of the batch answered "<OK>"
        FlagsUnread,     ///< request 34 unanswered, or its reply without a number
        BatchUnanswered, ///< not even the first request of the batch was answered
        NotUpdated,      ///< replies missing, or one not "<OK>": the controller may hold part of it
    };

    explicit LoggedVariableWriter(DialogTransport& transport);

    /// \brief Writes \a ordered, position 0 first.
    Result Send(const std::vector<std::string>& ordered);

    /// \brief The batch for \a ordered with the log flags \a flags as read.
    static std::vector<std::string> Batch(const std::vector<std::string>& ordered, int flags);

private:
    DialogTransport& m_transport;
};

} // namespace vireloom
