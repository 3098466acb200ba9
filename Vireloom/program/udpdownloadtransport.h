#pragma once

#include <string>

#include "core/program/downloadtransport.h"

namespace vireloom {

/// \brief A program download's requests to one controller address in one call of the request
/// transport library's list form, with its progress window, 5000 ms each (scaled by the transport).
class UdpDownloadTransport : public DownloadTransport {
public:
    explicit UdpDownloadTransport(std::string addressText);

    bool ExchangeAll(const std::vector<std::string>& requests, std::vector<std::string>& replies) override;

private:
    std::string m_addressText;
};

} // namespace vireloom
