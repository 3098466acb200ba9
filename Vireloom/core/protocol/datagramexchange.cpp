#include "datagramexchange.h"

#include "busyclaim.h"
#include "hostlookup.h"
#include "pcaddress.h"
#include "replyparsers.h"
#include "usernotices.h"

#include <arpa/inet.h>

#include <cstring>

namespace vireloom {

namespace {

// Text replies get a NUL after the bytes received, so their buffer is one byte longer.
constexpr size_t kReplyCapacity = 2048;
using TextBuffer = std::array<uint8_t, kReplyCapacity + 1>;

std::atomic_flag g_addressBusy;
std::atomic_flag g_blockBusy;

const QString kExchangeTopic = QStringLiteral("datagram exchange");


void reportFailure(const QString& text, int countdownSeconds = 0)
{
    UserNotice notice;
    notice.icon = NoticeIcon::Stop;
    notice.caption = QStringLiteral("Vireloom : error");
    notice.text = text;
    notice.countdownSeconds = countdownSeconds;
    UserNotices::failure(kExchangeTopic, notice, true);
}

// Steps shared by every form: the PC's address and a socket bound to it. False after telling the user.
bool openBoundSocket(UdpRoundTrip& trip, bool& noPcAddress)
{
    std::string pcText;
    const uint32_t pcAddress = GetPcIpAddress(pcText);
    noPcAddress = pcAddress == 0;
    if (noPcAddress) {
        reportFailure(QStringLiteral("Cannot get the IP address of this PC"));
        return false;
    }
    if (!trip.open(pcAddress)) {
        reportFailure(QStringLiteral("Cannot create a UDP socket"));
        return false;
    }
    return true;
}

// A host and port as an IPv4 address, the state telling what was found. A lookup cut short by the
// abort flag leaves the state as it was: it found nothing about the address.
std::optional<uint32_t> lookUp(const std::string& host, uint16_t port, const WaitBudget& budget, AddressState& state)
{
    if (port == 0 || !HostLookup::isHostText(host)) {
        state = AddressState::Malformed;
        return std::nullopt;
    }
    const std::optional<uint32_t> address = HostLookup::resolve(host, budget);
    if (address || !budget.aborted())
        state = address ? AddressState::Usable : AddressState::NotFound;
    return address;
}

// The record's host and port first; when that fails, its address text split afresh (it may have changed).
bool connectController(UdpRoundTrip& trip, ControllerEndpoint& endpoint, const WaitBudget& budget)
{
    if (const auto address = lookUp(endpoint.host, endpoint.port, budget, endpoint.state))
        return trip.connectTo(*address, endpoint.port);
    std::string host;
    const uint16_t port = SplitHostPort(endpoint.addressText, host);
    if (host == endpoint.host && port == endpoint.port)
        return false;
    endpoint.host = host;
    endpoint.port = port;
    const auto address = lookUp(host, port, budget, endpoint.state);
    return address && trip.connectTo(*address, port);
}

// The wait of every form, once the request is out; bytes received or 0.
int awaitAnswer(UdpRoundTrip& trip, TextBuffer& buffer, const WaitBudget& budget)
{
    UserNotices::recovered(kExchangeTopic);
    return trip.awaitReply(buffer.data(), kReplyCapacity, budget);
}

// The explicit-address and block forms: everything up to a sent request, with their boxes.
bool prepareExplicit(UdpRoundTrip& trip, const std::string& addressText, const std::string& request,
                     const WaitBudget& budget)
{
    bool noPcAddress = false;
    if (!openBoundSocket(trip, noPcAddress))
        return false;
    std::string host;
    const uint16_t port = SplitHostPort(addressText, host);
    AddressState state = AddressState::Unknown;
    const auto address = lookUp(host, port, budget, state);
    if (!address || !trip.connectTo(*address, port)) {
        reportFailure(QStringLiteral("Cannot connect a UDP socket"));
        return false;
    }
    if (!trip.send(request)) {
        reportFailure(QStringLiteral("Cannot send a UDP message"), 10);
        return false;
    }
    return true;
}

std::string textUpToNul(const TextBuffer& buffer, int bytes)
{
    const char* text = reinterpret_cast<const char*>(buffer.data());
    return std::string(text, strnlen(text, static_cast<size_t>(bytes)));
}

} // namespace

int controllerExchange(std::atomic_flag& busy, ControllerEndpoint& endpoint, const std::string& request,
                       std::string& reply, int timeoutMs, ExchangeWait wait, const std::atomic<bool>* abort)
{
    BusyClaim claim(busy);
    if (!claim.Claimed())
        return 0;
    UdpRoundTrip trip;
    bool noPcAddress = false;
    if (!openBoundSocket(trip, noPcAddress))
        return noPcAddress ? -1 : 0;
    // The controller form stays silent about connect and send: the poll reports unanswered controllers.
    if (!connectController(trip, endpoint, WaitBudget(wait, scaledTimeoutMs(timeoutMs), abort)) || !trip.send(request))
        return 0;
    TextBuffer buffer{};
    const int bytes = awaitAnswer(trip, buffer, WaitBudget(wait, scaledTimeoutMs(timeoutMs), abort));
    if (bytes > 0)
        reply = textUpToNul(buffer, bytes);
    return bytes;
}

int controllerTransact(std::atomic_flag& busy, ControllerEndpoint& endpoint, const std::string& request,
                       std::string& reply, int timeoutMs, int tries, ExchangeWait wait, const std::atomic<bool>* abort)
{
    for (int attempt = 0; attempt < tries; ++attempt) {
        const int bytes = controllerExchange(busy, endpoint, request, reply, timeoutMs, wait, abort);
        if (bytes > 0)
            return bytes;
        // Another try would find the same address, or be stopped the same way.
        if (endpoint.state == AddressState::Malformed || endpoint.state == AddressState::NotFound
            || (abort != nullptr && abort->load()))
            break;
    }
    return -1;
}

std::optional<std::string> numericAddressText(const std::string& addressText, ExchangeWait wait, int timeoutMs,
                                              AddressState& state)
{
    std::string host;
    const uint16_t port = SplitHostPort(addressText, host);
    const auto address = lookUp(host, port, WaitBudget(wait, scaledTimeoutMs(timeoutMs)), state);
    if (!address)
        return std::nullopt;
    char dotted[INET_ADDRSTRLEN] = {};
    const in_addr raw{htonl(*address)};
    inet_ntop(AF_INET, &raw, dotted, sizeof dotted);
    return std::string(dotted) + ":" + std::to_string(port);
}

int addressExchange(const std::string& addressText, const std::string& request, std::string& reply, int timeoutMs,
                    ExchangeWait wait)
{
    BusyClaim claim(g_addressBusy);
    if (!claim.Claimed())
        return 0;
    UdpRoundTrip trip;
    if (!prepareExplicit(trip, addressText, request, WaitBudget(wait, scaledTimeoutMs(timeoutMs))))
        return 0;
    TextBuffer buffer{};
    const int bytes = awaitAnswer(trip, buffer, WaitBudget(wait, scaledTimeoutMs(timeoutMs)));
    if (bytes > 0)
        reply = textUpToNul(buffer, bytes);
    return bytes;
}

int addressTransact(const std::string& addressText, const std::string& request, std::string& reply, int timeoutMs,
                    int tries, ExchangeWait wait)
{
    for (int attempt = 0; attempt < tries; ++attempt) {
        const int bytes = addressExchange(addressText, request, reply, timeoutMs, wait);
        if (bytes > 0)
            return bytes;
    }
    return 0;
}

int blockExchange(const std::string& addressText, const std::string& request, BlockBuffer& buffer, int timeoutMs,
                  ExchangeWait wait)
{
    BusyClaim claim(g_blockBusy);
    if (!claim.Claimed())
        return 0;
    UdpRoundTrip trip;
    if (!prepareExplicit(trip, addressText, request, WaitBudget(wait, scaledTimeoutMs(timeoutMs))))
        return 0;
    // Received apart, so the caller's buffer changes only when an answer came.
    TextBuffer received{};
    const int bytes = awaitAnswer(trip, received, WaitBudget(wait, scaledTimeoutMs(timeoutMs)));
    if (bytes > 0)
        std::memcpy(buffer.data(), received.data(), static_cast<size_t>(bytes));
    return bytes;
}

} // namespace vireloom
