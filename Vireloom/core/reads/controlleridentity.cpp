/*
 * Asks a controller who it is and reads name, version and HID from the answer by position. Request
 * times the exchange and folds time and outcome into one number; Parse walks the text with a small
 * tokenizer and never compares the keys.
 */
#include "controlleridentity.h"

#include "controllerlink.h"
#include "core/protocol/controllerrequests.h"
#include "core/protocol/replyparsers.h"

#include <algorithm>
#include <chrono>

namespace vireloom {

namespace {

constexpr int kTimeoutMs = 3000;
constexpr int kTries = 3;

// Reads tokens as strtok does: leading delimiters skipped, a token ends at the next delimiter.
class Tokens {
public:
    explicit Tokens(std::string_view text) : m_text(text) {}
    std::string_view next(std::string_view delimiters)
    {
        // A search that finds nothing is clamped to the text's length, so reading past the last
        // token gives empty views instead of an exception from substr.
        const size_t begin = std::min(m_text.find_first_not_of(delimiters, m_pos), m_text.size());
        const size_t end = std::min(m_text.find_first_of(delimiters, begin), m_text.size());
        m_pos = std::min(end + 1, m_text.size());
        return m_text.substr(begin, end - begin);
    }

private:
    std::string_view m_text;
    size_t m_pos = 0;
};

} // namespace

bool ControllerIdentity::Parse(std::string_view reply, ControllerIdentity& identity)
{
    constexpr std::string_view kWords = " :\r\n";
    Tokens tokens(reply);
    tokens.next(kWords);
    const std::string_view name = tokens.next(kWords);
    tokens.next(kWords);
    // The version runs to the end of its line, as it may hold blanks: after "Version" the rest "
    // 1.2 b" becomes "1.2 b" once its leading separators are removed.
    std::string_view version = tokens.next("\r\n");
    version.remove_prefix(std::min(version.find_first_not_of(" :\t"), version.size()));
    tokens.next(kWords);
    std::string_view hidText = tokens.next(kWords);
    if (hidText.size() > 2 && hidText[0] == '0' && (hidText[1] == 'x' || hidText[1] == 'X'))
        hidText.remove_prefix(2);
    uint32_t hid = 0;
    // An absent HID is accepted and reported as 0; the fields are assigned after this check, so a
    // bad one leaves the identity unchanged.
    if (!hidText.empty() && !ParseHexUint32(hidText, hid))
        return false;
    identity.name = name;
    identity.version = version;
    identity.hid = hid;
    return true;
}

int ControllerIdentity::Request(ControllerLink& link, ControllerIdentity& identity)
{
    const auto started = std::chrono::steady_clock::now();
    link.setStatusText("Requesting controller information...");
    std::string reply;
    const int received = link.transact(ControllerRequests::readIdentity(), reply, kTimeoutMs, kTries);
    // The time covers all tries together, not just the one that was answered.
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    link.setStatusText("Ready...");
    const int milliseconds = static_cast<int>(elapsed.count());
    if (received <= 0)
        return -milliseconds;
    if (!Parse(reply, identity))
        return 0;
    // An answer within the first millisecond must not return 0, which means malformed.
    return std::max(1, milliseconds);
}

} // namespace vireloom
