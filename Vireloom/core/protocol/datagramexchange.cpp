#include "datagramexchange.h"

#include "busyclaim.h"
#include "pcaddress.h"
#include "replyparsers.h"
#include "usernotices.h"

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

// The record's host and port first; when that fails, its address text split afresh (it may have changed).
bool connectController(UdpRoundTrip& trip, ControllerEndpoint& endpoint)
{
    if (trip.connectTo(endpoint.host, endpoint.port))
        return true;
    std::string host;
    const uint16_t port = SplitHostPort(endpoint.addressText, host);
    if (host != endpoint.host || port != endpoint.port) {
        endpoint.host = host;
        endpoint.port = port;
    }
    return trip.connectTo(host, port);
}

// The wait of every form, once the request is out; bytes received or 0.
int awaitAnswer(UdpRoundTrip& trip, TextBuffer& buffer, int timeoutMs, ExchangeWait wait)
{
    UserNotices::recovered(kExchangeTopic);
    return trip.awaitReply(buffer.data(), kReplyCapacity, scaledTimeoutMs(timeoutMs), wait);
}

// The explicit-address and block forms: everything up to a sent request, with their boxes.
bool prepareExplicit(UdpRoundTrip& trip, const std::string& addressText, const std::string& request)
{
    bool noPcAddress = false;
    if (!openBoundSocket(trip, noPcAddress))
        return false;
    std::string host;
    const uint16_t port = SplitHostPort(addressText, host);
    if (!trip.connectTo(host, port)) {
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
                       std::string& reply, int timeoutMs, ExchangeWait wait)
{
    BusyClaim claim(busy);
    if (!claim.Claimed())
        return 0;
    UdpRoundTrip trip;
    bool noPcAddress = false;
    if (!openBoundSocket(trip, noPcAddress))
        return noPcAddress ? -1 : 0;
    // The controller form stays silent about connect and send: the poll reports unanswered controllers.
    if (!connectController(trip, endpoint) || !trip.send(request))
        return 0;
    TextBuffer buffer{};
    const int bytes = awaitAnswer(trip, buffer, timeoutMs, wait);
    if (bytes > 0)
        reply = textUpToNul(buffer, bytes);
    return bytes;
}

int controllerTransact(std::atomic_flag& busy, ControllerEndpoint& endpoint, const std::string& request,
                       std::string& reply, int timeoutMs, int tries, ExchangeWait wait)
{
    for (int attempt = 0; attempt < tries; ++attempt) {
        const int bytes = controllerExchange(busy, endpoint, request, reply, timeoutMs, wait);
        if (bytes > 0)
            return bytes;
    }
    return -1;
}

int addressExchange(const std::string& addressText, const std::string& request, std::string& reply, int timeoutMs,
                    ExchangeWait wait)
{
    BusyClaim claim(g_addressBusy);
    if (!claim.Claimed())
        return 0;
    UdpRoundTrip trip;
    if (!prepareExplicit(trip, addressText, request))
        return 0;
    TextBuffer buffer{};
    const int bytes = awaitAnswer(trip, buffer, timeoutMs, wait);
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
    if (!prepareExplicit(trip, addressText, request))
        return 0;
    // Received apart, so the caller's buffer changes only when an answer came.
    TextBuffer received{};
    const int bytes = awaitAnswer(trip, received, timeoutMs, wait);
    if (bytes > 0)
        std::memcpy(buffer.data(), received.data(), static_cast<size_t>(bytes));
    return bytes;
}

} // namespace vireloom
