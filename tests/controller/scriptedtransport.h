#pragma once
// A transport that answers from a script: each entry one reply, or nothing for an exchange that
// failed. It records what was sent and whether the progress window was asked for.

#include "core/controller/dialogtransport.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace vireloom::test {

class ScriptedTransport : public DialogTransport {
public:
    struct Sent {
        std::string request;
        Window window;
        bool operator==(const Sent&) const = default;
    };

    explicit ScriptedTransport(std::deque<std::optional<std::string>> replies)
        : m_replies(std::move(replies))
    {
    }

    bool Exchange(const std::string& request, std::string& reply, Window window) override
    {
        sent.push_back({request, window});
        if (m_replies.empty() || !m_replies.front()) {
            if (!m_replies.empty())
                m_replies.pop_front();
            return false;
        }
        reply = *m_replies.front();
        m_replies.pop_front();
        return true;
    }

    std::vector<Sent> sent;

private:
    std::deque<std::optional<std::string>> m_replies;
};

} // namespace vireloom::test
