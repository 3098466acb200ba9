/*
 * Finds the IPv4 address of this PC, in host byte order, to which the exchanges bind their
 * sockets. An address from the environment wins and bypasses the cache; next comes a recent cached
 * result, and last a choice between the host name's address and an interface's. Only a success is
 * cached, so a failure is looked up again on the next call. A result of 0 leaves the text empty.
 */
#include "pcaddress.h"

#include "hostlookup.h"
#include "usernotices.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <optional>

namespace vireloom {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kCacheLifetime = std::chrono::seconds(5);
constexpr int kLookupTimeoutMs = 3000;

// Guards the two values below. The address counts only while the time is set.
std::mutex g_cacheMutex;
std::optional<Clock::time_point> g_cachedAt;
uint32_t g_cachedAddress = 0;

std::string dottedForm(uint32_t address)
{
    in_addr raw{};
    raw.s_addr = htonl(address);
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &raw, text, sizeof text);
    return text;
}

bool isLoopback(uint32_t address)
{
    return (address >> 24) == 127;
}

std::optional<uint32_t> overrideAddress()
{
    // Unset, empty or malformed text means nothing was given, which differs from a given 0.0.0.0.
    const char* text = std::getenv("VIRELOOM_PC_ADDRESS");
    in_addr raw{};
    if (!text || !*text || inet_pton(AF_INET, text, &raw) != 1)
        return std::nullopt;
    return ntohl(raw.s_addr);
}

// The first IPv4 address the host name resolves to, or 0. Looked up as a controller's name is:
// the hosts file first, the resolver off this thread (and never with loopback-only).
uint32_t hostNameAddress()
{
    // One byte is held back and stays zero, so a name cut to fit is still terminated.
    char name[1024] = {};
    if (gethostname(name, sizeof name - 1) != 0)
        return 0;
    // On the user-interface thread the wait keeps events running, for up to 3 seconds.
    const ExchangeWait wait = UserNotices::onUserInterfaceThread() ? ExchangeWait::UserInterface : ExchangeWait::Worker;
    return HostLookup::resolve(name, WaitBudget(wait, kLookupTimeoutMs)).value_or(0);
}

uint32_t firstInterfaceAddress()
{
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        return 0;
    uint32_t address = 0;
    for (const ifaddrs* entry = interfaces; entry && !address; entry = entry->ifa_next) {
        // An interface may have no address at all, so the pointer is tested before the family.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET)
            continue;
        const uint32_t candidate = ntohl(reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr);
        if (!isLoopback(candidate) && candidate != 0)
            address = candidate;
    }
    freeifaddrs(interfaces);
    return address;
}

void reportUnusable(uint32_t address)
{
    UserNotice notice;
    notice.icon = NoticeIcon::Exclamation;
    notice.caption = QStringLiteral("Vireloom");
    notice.text = QStringLiteral("The IP address of this PC is being reported as %1.\r\n\r\n"
                                 "This usually indicates that your PC is not connected to the LAN or to a "
                                 "dial-up network.")
                      .arg(QString::fromStdString(dottedForm(address)));
    // The topic must match the one lookup passes to recovered, or the failure would not be paired
    // with its recovery.
    UserNotices::failure(QStringLiteral("pc address"), notice);
}

std::optional<uint32_t> cachedAddress()
{
    std::lock_guard lock(g_cacheMutex);
    // A steady clock keeps the age right when the system time is changed. A result exactly 5
    // seconds old still counts.
    if (g_cachedAt && Clock::now() - *g_cachedAt <= kCacheLifetime)
        return g_cachedAddress;
    return std::nullopt;
}

} // namespace

uint32_t PcAddress::lookup(std::string& text)
{
    text.clear();
    // Tests whether an address was given, not its value, so a given 0 also ends the lookup here.
    if (const auto given = overrideAddress()) {
        // 0.0.0.0 given says the PC has no usable address.
        if (*given)
            text = dottedForm(*given);
        return *given;
    }
    if (const auto cached = cachedAddress()) {
        text = dottedForm(*cached);
        return *cached;
    }
    // Resolved and reported outside the lock: the box is modal and a name lookup may take seconds.
    uint32_t unusable = 0;
    // The name lookup may run events that call lookup again; holding the non-recursive mutex here
    // could then deadlock.
    const uint32_t address = choose(hostNameAddress(), firstInterfaceAddress(), unusable);
    if (!address) {
        // With neither a name address nor an interface address, unusable stays 0 and no notice is
        // raised here.
        if (unusable)
            reportUnusable(unusable);
        return 0;
    }
    {
        std::lock_guard lock(g_cacheMutex);
        g_cachedAddress = address;
        g_cachedAt = Clock::now();
    }
    UserNotices::recovered(QStringLiteral("pc address"));
    text = dottedForm(address);
    return address;
}

uint32_t PcAddress::choose(uint32_t hostNameAddress, uint32_t interfaceAddress, uint32_t& unusable)
{
    unusable = 0;
    // Debian maps the host name to 127.0.1.1: an interface's address is the one controllers reach.
    if (hostNameAddress && !isLoopback(hostNameAddress) && hostNameAddress != INADDR_BROADCAST)
        return hostNameAddress;
    if (interfaceAddress)
        return interfaceAddress;
    if (hostNameAddress == INADDR_LOOPBACK || hostNameAddress == INADDR_BROADCAST) {
        unusable = hostNameAddress;
        return 0;
    }
    return hostNameAddress;
}

// Makes the next lookup search afresh, even within the 5 seconds.
void PcAddress::forgetCached()
{
    std::lock_guard lock(g_cacheMutex);
    g_cachedAt.reset();
    g_cachedAddress = 0;
}

uint32_t GetPcIpAddress(std::string& text)
{
    return PcAddress::lookup(text);
}

} // namespace vireloom
