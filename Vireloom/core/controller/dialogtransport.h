#pragma once
// How the configuration dialogs' GUI-free steps reach a controller: one request alone in the
// request transport's list form, with or without its progress window. The program answers with
// the request transport library; the address and the time-out are the transport's own.

#include <string>

namespace vireloom {

class DialogTransport {
public:
    enum class Window { Hidden, Progress };

    virtual ~DialogTransport() = default;
    /// \brief True when the one request was answered; \a reply then holds the reply as received.
    virtual bool Exchange(const std::string& request, std::string& reply, Window window) = 0;
};

} // namespace vireloom
