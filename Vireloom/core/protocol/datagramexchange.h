#pragma once
// The program's own datagram exchange: one request text out (with its terminating NUL), one reply
// datagram back, a time-out, no retry. Three forms (controller, explicit address, block) and two
// retrying wrappers. Results: bytes received (> 0), 0 when no answer came; the controller form
// also -1 when the PC has no usable IP address. The reply is written only when an answer came.
// Each form has one busy flag: while an exchange of that form runs, another returns 0 at once.
// Failures of the PC's own resources are told through UserNotices (a box on the user-interface
// thread, one event-log line per change of state elsewhere). Every time-out is scaled by
// scaledTimeoutMs.

#include "timeoutscale.h"
#include "udproundtrip.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

namespace vireloom {

/// What the last exchange found of an address: usable, not naming a host at all (no host, a host
/// that is no dotted address nor a host name, port 0), or a name that was not found.
enum class AddressState { Unknown, Usable, Malformed, NotFound };

/// The address a controller record keeps: the text as entered and its split host part and port.
/// The controller form may split the text again and store the result (after a failed connect);
/// it does so only while it holds the record's busy flag and only when the split differs. It also
/// leaves what it found of the address in the state.
struct ControllerEndpoint {
    std::string addressText;
    std::string host;
    uint16_t port = 8448;
    AddressState state = AddressState::Unknown;
};

using BlockBuffer = std::array<uint8_t, 2048>;

/// The controller form: guarded by the record's own busy flag (a second caller gets 0 at once).
/// Its waits (the lookup of a host name, the reply) end early once \a abort is raised.
int controllerExchange(std::atomic_flag& busy, ControllerEndpoint& endpoint, const std::string& request,
                       std::string& reply, int timeoutMs, ExchangeWait wait,
                       const std::atomic<bool>* abort = nullptr);
/// Controller form with tries: bytes of the first answered try, or -1 when none was answered. An
/// address that cannot be used, or a raised \a abort, ends the tries at once.
int controllerTransact(std::atomic_flag& busy, ControllerEndpoint& endpoint, const std::string& request,
                       std::string& reply, int timeoutMs, int tries, ExchangeWait wait,
                       const std::atomic<bool>* abort = nullptr);

/// The address text with its host looked up (a name off the calling thread, within the time-out)
/// and written as a dotted address and port; nothing, the state saying why, when it cannot be used.
std::optional<std::string> numericAddressText(const std::string& addressText, ExchangeWait wait, int timeoutMs,
                                              AddressState& state);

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
