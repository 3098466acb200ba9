#pragma once
// The road of the module synchronisation's requests to one controller: the request transport's
// progress forms, and whether the user asked to stop.

#include <string>

namespace vireloom {

class ModuleListLink {
public:
    virtual ~ModuleListLink() = default;
    /// \brief One request, one wait; 1 when the reply came.
    virtual int Progress(const std::string& request, std::string& reply, int timeoutMs) = 0;
    /// \brief One request with up to \a tries waits; 1 when a reply came.
    virtual int ProgressRetry(const std::string& request, std::string& reply, int timeoutMs, int tries) = 0;
    /// \brief True once the user cancelled: no further exchange is started.
    virtual bool Cancelled() const = 0;
};

} // namespace vireloom
