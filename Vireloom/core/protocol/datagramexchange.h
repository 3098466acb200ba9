#pragma once
// The program's own datagram exchange: one request text out (with its terminating NUL), one reply
// datagram back, a time-out, no retry. Three forms (controller, explicit address, block) and two
// retrying wrappers. Results: bytes received (> 0), 0 when no answer came; the controller form
// also -1 when the PC has no usable IP address. The reply is written only when an answer came.

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

namespace vireloom {

/// How long a protocol wait lasts: the constant of the call site times VIRELOOM_TIMEOUT_SCALE.
int scaledTimeoutMs(int timeoutMs);

/// How a wait behaves: a worker thread just waits; the user-interface thread keeps its event loop turning.
enum class ExchangeWait { Worker, UserInterface };

/// The address a controller record keeps: the text as entered and its split host part and port.
/// The controller form may split the text again and store the result (after a failed connect).
struct ControllerEndpoint {
    std::string addressText;
    std::string host;
    uint16_t port = 8448;
};

using BlockBuffer = std::array<uint8_t, 2048>;

/// The controller form: guarded by the record's own busy flag (a second caller gets 0 at once).
int controllerExchange(std::atomic_flag& busy, ControllerEndpoint& endpoint, const std::string& request,
                       std::string& reply, int timeoutMs, ExchangeWait wait);
/// Controller form with tries: bytes of the first answered try, or -1 when none was answered.
int controllerTransact(std::atomic_flag& busy, ControllerEndpoint& endpoint, const std::string& request,
                       std::string& reply, int timeoutMs, int tries, ExchangeWait wait);

/// The explicit-address form (process-wide busy flag).
int addressExchange(const std::string& addressText, const std::string& request, std::string& reply, int timeoutMs,
                    ExchangeWait wait);
/// Explicit address with tries: bytes of the first answered try, or 0.
int addressTransact(const std::string& addressText, const std::string& request, std::string& reply, int timeoutMs,
                    int tries, ExchangeWait wait);

/// The block form for binary replies (request 5): bytes left as received, no NUL added.
int blockExchange(const std::string& addressText, const std::string& request, BlockBuffer& buffer, int timeoutMs,
                  ExchangeWait wait);

} // namespace vireloom
