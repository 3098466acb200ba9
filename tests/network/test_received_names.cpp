// Names from the network enter entries and records only made fit for them.
#include <gtest/gtest.h>

#include "core/protocol/receivedname.h"
#include "core/records/controllerentry.h"
#include "core/records/moorwarden.h"

#include <string>

using namespace vireloom;

// Names go through the cleaning and then through the step that uses them: formatting and parsing
// an entry, or picking the name out of an identity reply. A bracketed part in a raw name could
// pass for the entry's address, so after each cleaned name the parsed address must still be the
// sender's. Cleaning puts one underscore for one character and so keeps the length, after the cut
// to fifteen.
TEST(ReceivedName, BlanksParenthesesAndControlBytesBecomeUnderscoresWithinFifteen)
{
    struct Case {
        const char* what;
        std::string name;
        std::string clean;
    };
    // In the Latin-1 row the literal is split because the c would otherwise be read as a further
    // hex digit of the escape.
    const Case cases[] = {
        {"a plain name", "GH1", "GH1"},
        {"the characters the serial set-up allows", "North-house_2", "North-house_2"},
        {"a name that would choose its entry's address", "GH(10.0.0.99)", "GH_10.0.0.99_"},
        {"blanks and tabs", "a b\tc", "a_b_c"},
        {"C0, DEL and C1 bytes", std::string("a\x01\x1b\x7f\x85\x9b", 6), "a_____"},
        {"Latin-1 letters stay", "Gew\xe4" "chshaus", "Gew\xe4" "chshaus"},
        {"clamped to fifteen", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNO"},
        {"clamped before it is cleaned", "ABCDEFGHIJKLMN()", "ABCDEFGHIJKLMN_"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReceivedName::sanitised(c.name), c.clean) << c.what;
        std::string name;
        std::string address;
        const std::string entry = ControllerEntry::Format(ReceivedName::sanitised(c.name), "10.0.0.5");
        ControllerEntry::Parse(entry, name, address);
        EXPECT_EQ(address, "10.0.0.5") << c.what << ": the entry keeps its sender's address";
    }
    EXPECT_EQ(ReceivedName::sanitised(QStringLiteral("GH (\u00e9)")), QStringLiteral("GH__\u00e9_"));
}

TEST(ReceivedName, IdentityReplyNamesAreTheThirdWordAcrossLineEnds)
{
    struct Case {
        const char* what;
        std::string reply;
        std::string name;
    };
    const Case cases[] = {
        {"the controllers' reply", "Name : GH1\r\nVersion : 2.10\r\nHID : 0012AB34\r\n", "GH1"},
        {"LF only", "Name : GH1\nVersion : 2.10", "GH1"},
        {"a name with parentheses", "Name : GH(10.0.0.99)\r\nVersion : 2.10", "GH_10.0.0.99_"},
        {"a long name", "Name : A234567890123456789\r\n", "A23456789012345"},
        {"too few words", "Name :", ""},
    };
    for (const Case& c : cases) {
        // A preset value shows that a reply with too few words empties the name and does not leave
        // it as it was.
        std::string name = "stale";
        Moorwarden::ExtractIdentityName(c.reply, name);
        EXPECT_EQ(name, c.name) << c.what;
    }
}
