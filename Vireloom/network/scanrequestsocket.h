#pragma once
// The request socket of a LAN scan, opened as a scanning window opens: bound to the PC's own
// address. What went wrong is told the way every scanning window tells it (a stop beep and a box).

#include <cstdint>
#include <memory>
#include <string>

class QWidget;

namespace vireloom {

class ScanSocket;

struct ScanRequestSocket {
    uint32_t pcAddress = 0;              ///< 0 when the PC has no usable address
    std::unique_ptr<ScanSocket> socket;  ///< none when it could not be opened

    /// \brief Looks the PC's address up and opens the socket on it; "Cannot get the IP address of
    /// this PC" or "Cannot create a UDP socket!..." over \a parent when that fails.
    static ScanRequestSocket Open(QWidget* parent);
};

} // namespace vireloom
