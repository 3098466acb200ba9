#pragma once

#include "loggedrequest.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace vireloom::sim {

// Every datagram the network received, in order, shared between the network's thread and
// the test. Waiting on it is how a test knows a request has been processed.
class RequestLog {
public:
    void add(LoggedRequest entry);
    std::vector<LoggedRequest> entries() const;
    std::vector<std::string> texts(int controller) const;
    size_t size() const;
    void clear();
    std::vector<LoggedRequest> takeAll();
    bool waitForSize(size_t count, std::chrono::milliseconds timeout) const;
    bool waitUntil(const std::function<bool(const std::vector<LoggedRequest> &)> &done,
                   std::chrono::milliseconds timeout) const;
    int malformedCount() const;
    int count(int controller, int command) const;

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_grown;
    std::vector<LoggedRequest> m_entries;
};

} // namespace vireloom::sim
