#pragma once

#include <cstdint>

namespace vireloom {

/// \brief Where the sweep's requests go out: the scan's request socket, or a recording fake in tests.
class ScanSender {
public:
    virtual ~ScanSender() = default;
    /// \brief Sends the discovery request to port 8448 of the address; false when it was refused.
    virtual bool send(uint32_t address) = 0;
};

} // namespace vireloom
