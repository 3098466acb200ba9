/*
 * Turns a controller's host text into an IPv4 address in host byte order. Dotted text is parsed in
 * place; a name goes through the hosts file and then to the resolver, and the first source with an
 * answer ends the search. Calls share no state with one another; within one call, the block that
 * askResolver and its helper thread own jointly is all that both threads touch.
 */
#include "hostlookup.h"

#include "loopbackpolicy.h"

#include <QFile>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vireloom {

namespace {

constexpr size_t kMaxNameLength = 253;
constexpr size_t kMaxLabelLength = 63;
constexpr std::string_view kHostsFile = "/etc/hosts";

std::optional<uint32_t> dotted(const std::string& text)
{
    // inet_pton takes only the full four-part form, so "10.1" is not an address here.
    in_addr address{};
    if (inet_pton(AF_INET, text.c_str(), &address) != 1)
        return std::nullopt;
    return ntohl(address.s_addr);
}

bool isLabel(std::string_view label)
{
    // The empty test must come first, because front and back need at least one character.
    if (label.empty() || label.size() > kMaxLabelLength || label.front() == '-' || label.back() == '-')
        return false;
    return std::all_of(label.begin(), label.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

bool allDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Runs of separators count as one, so no part is ever empty. The parts are views into the text,
// which must outlive them.
std::vector<std::string_view> split(std::string_view text, std::string_view separators)
{
    std::vector<std::string_view> parts;
    size_t at = text.find_first_not_of(separators);
    while (at != std::string_view::npos) {
        // The last part has no separator after it: in "a.bc" the search from 2 finds none, and the
        // size, 4, becomes the end.
        const size_t end = std::min(text.find_first_of(separators, at), text.size());
        parts.push_back(text.substr(at, end - at));
        at = text.find_first_not_of(separators, end);
    }
    return parts;
}

bool sameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::optional<uint32_t> fromHostsFile(std::string_view name)
{
    QFile hosts(QString::fromLatin1(kHostsFile.data(), static_cast<qsizetype>(kHostsFile.size())));
    if (!hosts.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = hosts.readAll();
    return HostLookup::fromHostsText(std::string_view(text.constData(), static_cast<size_t>(text.size())), name);
}

std::optional<uint32_t> systemLookup(const std::string& name)
{
    addrinfo hints{};
    // Asking for IPv4 only is what makes the cast to sockaddr_in below valid.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || !found)
        return std::nullopt;
    const uint32_t address = ntohl(reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
    freeaddrinfo(found);
    return address;
}

// The resolver may take as long as its name servers do and cannot be interrupted: it runs on a
// thread of its own, which owns what it fills in, so a wait that gives up leaves nothing behind.
std::optional<uint32_t> askResolver(const std::string& name, const WaitBudget& budget)
{
    struct Answer {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        std::optional<uint32_t> address;
    };
    // Both threads hold a reference, so the mutex and condition outlive a caller that has given
    // up.
    auto answer = std::make_shared<Answer>();
    std::thread([answer, name] {
        // Looked up before locking, so the waiting thread can still take the mutex and watch its
        // deadline.
        const std::optional<uint32_t> address = systemLookup(name);
        {
            const std::lock_guard lock(answer->mutex);
            answer->address = address;
            answer->finished = true;
        }
        answer->done.notify_all();
    }).detach();
    std::unique_lock lock(answer->mutex);
    while (!answer->finished) {
        if (budget.aborted() || budget.leftMs() == 0)
            return std::nullopt;
        // Events may run for long; the helper must be able to store its answer meanwhile.
        lock.unlock();
        budget.runPendingEvents();
        lock.lock();
        // The deadline may pass after the test above, making the slice 0. With 3000 ms left, a
        // user-interface wait sleeps 10 ms and a worker with an abort flag 50 ms.
        answer->done.wait_for(lock, std::chrono::milliseconds(std::max(1, budget.sliceMs())));
    }
    return answer->address;
}

} // namespace

bool HostLookup::isHostText(std::string_view host)
{
    if (dotted(std::string(host)))
        return true;
    // Stray dots are refused here because split would silently drop them; this also leaves at
    // least one label for back below.
    if (host.empty() || host.size() > kMaxNameLength || host.front() == '.' || host.back() == '.'
        || host.find("..") != std::string_view::npos)
        return false;
    const std::vector<std::string_view> labels = split(host, ".");
    return std::all_of(labels.begin(), labels.end(), isLabel) && !allDigits(labels.back());
}

std::optional<uint32_t> HostLookup::resolve(const std::string& host, const WaitBudget& budget)
{
    if (const auto address = dotted(host))
        return address;
    if (!isHostText(host))
        return std::nullopt;
    // Comes before the loopback test, so hosts-file names resolve in that mode too. An unreadable
    // file counts as no match.
    if (const auto address = fromHostsFile(host))
        return address;
    if (LoopbackPolicy::loopbackOnly())
        return std::nullopt;
    return askResolver(host, budget);
}

std::optional<uint32_t> HostLookup::fromHostsText(std::string_view hostsText, std::string_view name)
{
    for (std::string_view line : split(hostsText, "\r\n")) {
        // Without a "#" the whole line is kept. A pure comment line yields no fields and is
        // skipped below.
        const std::vector<std::string_view> fields = split(line.substr(0, line.find('#')), " \t");
        if (fields.size() < 2)
            continue;
        // An IPv6 line such as "::1 localhost" fails here, and the search goes on to a later IPv4
        // line for the same name.
        const std::optional<uint32_t> address = dotted(std::string(fields[0]));
        if (address && std::any_of(fields.begin() + 1, fields.end(), [&](std::string_view f) { return sameName(f, name); }))
            return address;
    }
    return std::nullopt;
}

} // namespace vireloom
