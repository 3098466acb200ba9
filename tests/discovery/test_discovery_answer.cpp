/*
 * Feeds raw datagrams and sender addresses to DiscoveryAnswer::entryFor and compares the list
 * entry it returns, or its refusal. An entry needs the exact product word, a name of acceptable
 * characters and a sender inside the scan that is not the PC. No socket is involved, so hostile
 * bytes can be given directly.
 */
#include <gtest/gtest.h>

#include "core/discovery/discoveryanswer.h"
#include "core/discovery/discoveryrange.h"

#include <optional>
#include <string>

using vireloom::DiscoveryAnswer;
using vireloom::DiscoveryRange;

namespace {

constexpr uint32_t ip(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    return a << 24 | b << 16 | c << 8 | d;
}

// Lies inside kScan on purpose: an answer from here is refused for being the PC's own, not for
// being out of range.
constexpr uint32_t kPc = ip(192, 168, 1, 10);
const DiscoveryRange kScan(ip(192, 168, 1, 1), ip(192, 168, 1, 255));

struct AnswerCase {
    const char* what;
    std::string datagram;
    uint32_t sender;
    std::optional<std::string> entry;
};

// Converts the QString to std::string while keeping "no entry" apart from an empty text.
std::optional<std::string> judge(const AnswerCase& c)
{
    const auto entry = DiscoveryAnswer::entryFor(c.datagram, c.sender, kPc, kScan);
    return entry ? std::optional<std::string>(entry->toStdString()) : std::nullopt;
}

} // namespace

TEST(DiscoveryAnswer, TurnsOnlyAnswersFromInsideTheScanIntoEntries)
{
    const uint32_t gh1 = ip(192, 168, 1, 50);
    // Explicit lengths keep bytes after a NUL in the datagram: 17 covers "Vireloom GH1", the NUL
    // and "junk". The split literal before "2J" stops the hex escape from swallowing the 2. In the
    // last case the bad byte lies beyond the fifteen characters kept, so the name must be checked
    // before it is cut.
    const AnswerCase cases[] = {
        {"plain answer", "Vireloom GH1", gh1, "GH1 (192.168.1.50)"},
        {"any separators, further words", "\t Vireloom\r\n\tGH1 \n v2 x\r\n", gh1, "GH1 (192.168.1.50)"},
        {"text ends at a NUL", std::string("Vireloom GH1\0junk", 17), gh1, "GH1 (192.168.1.50)"},
        {"word in other case", "vireloom GH1", gh1, std::nullopt},
        {"word with letters appended", "VireloomX GH1", gh1, std::nullopt},
        {"product word alone", "Vireloom \r\n", gh1, std::nullopt},
        {"name after a NUL", std::string("Vireloom\0GH1", 12), gh1, std::nullopt},
        {"empty datagram", "", gh1, std::nullopt},
        {"the scan request itself", std::string("<1>\0", 4), gh1, std::nullopt},
        {"from the PC's own address", "Vireloom PC", kPc, std::nullopt},
        {"from outside the scan", "Vireloom GH9", ip(192, 168, 2, 50), std::nullopt},
        {"name choosing an address", "Vireloom evil(10.9.9.9)", gh1, std::nullopt},
        {"closing parenthesis", "Vireloom a)", gh1, std::nullopt},
        {"control byte in the name", "Vireloom G\x01H", gh1, std::nullopt},
        {"escape in the name", "Vireloom G\x1b[2J", gh1, std::nullopt},
        {"DEL in the name", "Vireloom G\x7fH", gh1, std::nullopt},
        {"C1 next line in the name", "Vireloom G\x85H", gh1, std::nullopt},
        {"C1 control sequence introducer", "Vireloom G\x9b" "2J", gh1, std::nullopt},
        {"first byte above C1", "Vireloom G\xa0H", gh1, "G\u00a0H (192.168.1.50)"},
        {"C1 after the fifteenth character", "Vireloom ABCDEFGHIJKLMNOP\x85", gh1, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(judge(c), c.entry) << c.what;
}

TEST(DiscoveryAnswer, NamesAreCutToWhatAControllerHoldsAndLatin1IsKept)
{
    // The 9 is the length of "Vireloom " with its blank, which makes the datagram exactly 2048
    // bytes.
    const std::string longName(2048 - 9, 'N');
    const auto entry = DiscoveryAnswer::entryFor("Vireloom " + longName, ip(192, 168, 1, 2), kPc, kScan);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->toStdString(), std::string(15, 'N') + " (192.168.1.2)");
    EXPECT_EQ(DiscoveryAnswer::entryFor("Vireloom Fifteen_chars_1", ip(192, 168, 1, 2), kPc, kScan)->toStdString(),
              "Fifteen_chars_1 (192.168.1.2)");

    // The c is written as \x63 because a plain c would be read as part of the escape before it.
    const auto latin1 = DiscoveryAnswer::entryFor("Vireloom Gew\xe4\x63hs", ip(192, 168, 1, 3), kPc, kScan);
    ASSERT_TRUE(latin1);
    EXPECT_EQ(*latin1, QStringLiteral("Gew\u00e4chs (192.168.1.3)"));
}
