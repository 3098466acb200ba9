#pragma once
// How a program download reaches its controller: a list of requests in one call, with the
// transport's progress window. The program answers with the request transport library.

#include <string>
#include <vector>

namespace vireloom {

class DownloadTransport {
public:
    virtual ~DownloadTransport() = default;
    /// \brief True when every request was answered, \a replies holding reply i for request i. The
    /// transport stops at the first request left unanswered, so nothing after it is carried out.
    virtual bool ExchangeAll(const std::vector<std::string>& requests, std::vector<std::string>& replies) = 0;
};

} // namespace vireloom
