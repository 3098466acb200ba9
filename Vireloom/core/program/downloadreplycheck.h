#pragma once
// Whether the controller confirmed a program download: each reply against the rule of its
// request. Every reply is examined, so a test or a log can tell all that went wrong.

#include <string>
#include <vector>

#include "downloadbatch.h"

namespace vireloom {

class DownloadReplyCheck {
public:
    /// \brief The positions in \a part whose reply fails its rule; a reply that is missing fails,
    /// and so does every reply beyond the requests. Empty when the part was confirmed.
    static std::vector<size_t> Failures(const DownloadBatch& batch, const std::vector<DownloadBatch::Request>& part,
                                        const std::vector<std::string>& replies);

    /// \brief Whether one reply passes \a rule for a download of \a batch.
    static bool Passes(const DownloadBatch& batch, DownloadBatch::Rule rule, const std::string& reply);
};

} // namespace vireloom
