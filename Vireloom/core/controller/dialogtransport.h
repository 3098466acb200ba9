#pragma once
// How the configuration dialogs' GUI-free steps reach a controller: one request alone in the
// request transport's list form, or a batch of requests in one call, with or without its progress
// window. The program answers with the request transport library; the address and the time-out
// are the transport's own.

#include <string>
#include <vector>

namespace vireloom {

class DialogTransport {
public:
    enum class Window { Hidden, Progress };

    virtual ~DialogTransport() = default;
    /// \brief True when the one request was answered; \a reply then holds the reply as received.
    virtual bool Exchange(const std::string& request, std::string& reply, Window window) = 0;
    /// \brief The requests in order, stopping at the first one left unanswered; \a replies holds
    /// the replies of those answered, and their number is the result.
    virtual int ExchangeBatch(const std::vector<std::string>& requests, std::vector<std::string>& replies,
                              Window window)
    {
        replies.clear();
        for (const std::string& request : requests) {
            std::string reply;
            if (!Exchange(request, reply, window))
                break;
            replies.push_back(std::move(reply));
        }
        return static_cast<int>(replies.size());
    }
};

} // namespace vireloom
