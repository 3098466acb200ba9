// The add-controller dialog's check of an address: resolved as a whole, never by a name server
// while the loopback guard is on, and its three failures told apart.
#include <gtest/gtest.h>

#include "core/network/addressresolution.h"
#include "core/protocol/hostlookup.h"


#include <cstdlib>
#include <optional>
#include <string_view>

using namespace vireloom;
using Outcome = AddressResolution::Outcome;

namespace {

// Tables of texts test two parts of the address check: AddressResolution::check(), which needs a
// socket on the PC address it is given and resolves the text, and HostLookup::fromHostsText(),
// which looks a name up in hosts lines held in memory and so does not depend on the machine.
// Addresses are numbers with the first octet in the top byte, so this one is 127.0.0.37.
constexpr uint32_t kLoopbackPc = 127u << 24 | 37u;

} // namespace

TEST(AddressResolution, ResolutionCases)
{
    // The guard has to be set by whoever starts the test program; without it the test ends here,
    // before a name is looked up.
    ASSERT_STREQ(std::getenv("VIRELOOM_LOOPBACK_ONLY"), "1");
    struct Case {
        const char* what;
        const char* text;
        Outcome outcome;
    };
    const Case cases[] = {
        {"a dotted address on the machine", "127.0.0.9", Outcome::Resolved},
        {"a dotted address off the machine (no peer is set under the guard)", "10.0.0.9", Outcome::Resolved},
        {"a name of the hosts file", "localhost", Outcome::Resolved},
        {"a name of the hosts file in capitals", "LOCALHOST", Outcome::Resolved},
        {"a name the hosts file does not hold", "greenhouse-controller.invalid", Outcome::Unresolved},
        {"a host and port, taken as a whole", "localhost:9000", Outcome::Unresolved},
        {"a dotted address and port", "127.0.0.9:8448", Outcome::Unresolved},
        {"an address with a blank", "127.0.0.9 ", Outcome::Unresolved},
        {"an empty text", "", Outcome::Unresolved},
        {"an octet out of range", "127.0.0.256", Outcome::Unresolved},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddressResolution::check(c.text, kLoopbackPc), c.outcome) << c.what;
}

// The text would resolve, so NoSocket can come only from the PC address; the shifts leave out the
// second octet, which is 0.
TEST(AddressResolution, ASocketThatCannotBeBoundComesFirst)
{
    // 192.0.2.1 (documentation range) is no address of this machine: the bind fails, nothing is sent.
    EXPECT_EQ(AddressResolution::check("127.0.0.9", 192u << 24 | 2u << 8 | 1u), Outcome::NoSocket);
    EXPECT_EQ(AddressResolution::check("127.0.0.9", 0), Outcome::Resolved) << "no PC address: any local address";
}

TEST(HostLookup, HostsFileLines)
{
    const std::string_view hosts = "# a comment naming north 127.0.0.66\n"
                                   "::1 localhost ip6-localhost north\n"
                                   "127.0.0.5\tpropagation  Propagation.local # glasshouse\n"
                                   "127.0.0.6 north\n"
                                   "notanaddress south\n"
                                   "127.0.0.7\n";
    struct Case {
        const char* name;
        bool found;
        uint32_t address;
    };
    const Case cases[] = {
        {"propagation", true, 127u << 24 | 5u},
        {"PROPAGATION.LOCAL", true, 127u << 24 | 5u},
        {"north", true, 127u << 24 | 6u},
        {"south", false, 0},
        {"glasshouse", false, 0},
        {"127.0.0.7", false, 0},
        {"", false, 0},
    };
    for (const Case& c : cases) {
        const std::optional<uint32_t> address = HostLookup::fromHostsText(hosts, c.name);
        EXPECT_EQ(address.has_value(), c.found) << c.name;
        if (c.found) {
            // value_or() lets a missing address fail the comparison instead of being dereferenced
            // while empty.
            EXPECT_EQ(address.value_or(0), c.address) << c.name;
        }
    }
}
