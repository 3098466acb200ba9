#pragma once
// The module synchronisation's requests through the request transport's progress forms, to the
// controller's address text as entered. While it lives the progress window offers Cancel: the
// synchronisation stops only between its exchanges and writes no record before its end.

#include "core/modules/modulelistlink.h"

#include <string>

namespace vireloom {

class UdpModuleListLink : public ModuleListLink {
public:
    explicit UdpModuleListLink(std::string address);
    ~UdpModuleListLink() override;
    UdpModuleListLink(const UdpModuleListLink&) = delete;
    UdpModuleListLink& operator=(const UdpModuleListLink&) = delete;

    int Progress(const std::string& request, std::string& reply, int timeoutMs) override;
    int ProgressRetry(const std::string& request, std::string& reply, int timeoutMs, int tries) override;
    bool Cancelled() const override;

private:
    std::string m_address;
};

} // namespace vireloom
