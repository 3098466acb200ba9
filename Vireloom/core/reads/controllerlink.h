#pragma once
// What the dialog reads need of a controller record besides its log: its exchanges, with the
// transports the reads are specified on, its status line and the wait cursor. The record supplies
// the real one (ControllerReadLink); the reads never reach for a global.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vireloom {

class ControllerLink {
public:
    using BlockReply = std::array<uint8_t, 2048>;

    virtual ~ControllerLink() = default;
    /// \brief The record's own exchange with tries: bytes of the first answered try, or -1.
    virtual int transact(const std::string& request, std::string& reply, int timeoutMs, int tries) = 0;
    /// \brief The request transport's retrying single form, no progress window: 1 when a reply came.
    virtual int requestWithRetry(const std::string& request, std::string& reply, int timeoutMs, int tries) = 0;
    /// \brief The request transport's retrying list form with its progress window: 1 when all were answered.
    virtual int requestBatchWithProgress(const std::vector<std::string>& requests, std::vector<std::string>& replies,
                                         int timeoutMs, int tries) = 0;
    /// \brief One block exchange for a binary reply (request 5) to the address text: bytes received, or 0.
    virtual int exchangeBlock(const std::string& request, BlockReply& reply, int timeoutMs) = 0;
    virtual void setStatusText(const std::string& text) = 0;
    virtual void beginWaitCursor() = 0;
    virtual void endWaitCursor() = 0;
};

} // namespace vireloom
