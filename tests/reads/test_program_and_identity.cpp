/*
 * Checks how a program image, its parameter names and the controller's identity are assembled from
 * scripted replies. ReadProgram needs the code options from request 32 first, since they give the
 * page count, then one request 38 per page, then the names from request 42. The helpers build
 * replies whose bytes depend on page and position, so a byte stored in the wrong place shows up.
 */
#include <gtest/gtest.h>

#include "core/reads/controlleridentity.h"
#include "core/reads/programreader.h"
#include "fakecontroller.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

using vireloom::ControllerIdentity;
using vireloom::ProgramReader;
using vireloom::test::FakeController;

namespace {

// The first three numbers are a header, so 259 numbers carry 256 code bytes. Byte b of a page is
// (page * 7 + b + 3) & 0xFF, because i counts from the start of the reply: byte 5 of page 1 is 7 +
// 8 = 15.
std::string pageReply(int page, int numbers)
{
    std::string reply = "<" + std::to_string(page) + " 100 0";
    for (int i = 3; i < numbers; ++i) {
        char hex[8];
        std::snprintf(hex, sizeof hex, " %X", (page * 7 + i) & 0xFF);
        reply += hex;
    }
    return reply + ">";
}

// Sixteen pages are written as 10. The reply then has one sum per page, which the "page sums
// missing" row breaks on purpose by announcing three and giving one.
std::string optionsReply(int pages)
{
    char count[8];
    std::snprintf(count, sizeof count, "%X", pages); // the reply is hexadecimal throughout
    std::string reply = std::string("<1 ") + count;
    for (int i = 0; i < pages; ++i)
        reply += " 1FE";
    return reply + ">";
}

// errorStart is compared as a prefix of the error text. It is empty for the rows that succeed,
// where the whole error text must be empty too.
struct ProgramCase {
    const char* what;
    std::string options;
    int pageNumbers;
    int result;
    std::string errorStart;
};

} // namespace

TEST(ProgramReader, CodeOptionsAndPagesAreChecked)
{
    const ProgramCase cases[] = {
        {"two pages", optionsReply(2), 259, 1, ""},
        {"sixteen pages", optionsReply(16), 259, 1, ""},
        {"seventeen pages", optionsReply(17), 259, 0, "Error : Program is too long."},
        {"no program", "<0 0>", 259, 0, "// no program loaded..."},
        {"negative page count", "<1 -1>", 259, 0, "Error : Bad data...\r\r\n"},
        {"page sums missing", "<1 3 1FE>", 259, 0, "Error : Bad data...\r\r\n"},
        {"one number", "<1>", 259, 0, "Error : Cannot get code options...\r\r\n"},
        {"no answer", "(silent)", 259, 0, "Error : Cannot get code options...\r\r\n"},
        {"258 numbers in a page", optionsReply(1), 258, 0, "Error : Bad data...\r\r\n"},
        {"260 numbers in a page", optionsReply(1), 260, 0, "Error : Bad data...\r\r\n"},
    };
    for (const auto& c : cases) {
        FakeController fake;
        fake.scripted["<32>"] = {c.options};
        // Seventeen pages are scripted, one more than is accepted, so the refusal of a long
        // program cannot be due to an unanswered page request.
        for (int p = 0; p < 17; ++p)
            fake.scripted["<38 " + std::to_string(p) + ">"] = {pageReply(p, c.pageNumbers)};
        fake.scripted["<42 0>"] = {"<setpoint><band>"};
        std::array<uint8_t, ProgramReader::kImageBytes> image;
        // The fill shows whether unused pages are cleared: with two pages the last image byte must
        // turn from 0xAA to 0. With sixteen it belongs to page 15 and is (105 + 258) & 0xFF = 107.
        image.fill(0xAA);
        int flags = -1;
        std::vector<std::string> names;
        std::string error = "old";
        EXPECT_EQ(ProgramReader(fake).ReadProgram(image, flags, names, error), c.result) << c.what;
        EXPECT_EQ(error.substr(0, c.errorStart.size()), c.errorStart) << c.what;
        EXPECT_EQ(c.result == 1, error.empty()) << c.what;
        if (c.result == 1) {
            EXPECT_EQ(flags, 1);
            EXPECT_EQ(image[256 + 5], (7 + 8) & 0xFF) << "page 1's sixth byte";
            EXPECT_EQ(image[ProgramReader::kImageBytes - 1], c.options == optionsReply(16) ? (15 * 7 + 258) & 0xFF : 0);
            EXPECT_EQ(names, (std::vector<std::string>{"setpoint", "band"}));
        }
    }
}

// A first block of 64 names leads to a request for block 1, while two names end the read after one
// request. In the second block the name starting with a control character stops the list, so q3 is
// not counted and the total is 64 + 2 = 66. The blank before q1 is dropped.
TEST(ProgramReader, ParameterNamesSpanTwoBlocksOnlyAfterAFullFirst)
{
    FakeController fake;
    std::string full;
    for (int i = 0; i < 64; ++i)
        full += "<p" + std::to_string(i) + ">";
    fake.scripted["<42 0>"] = {full};
    fake.scripted["<42 1>"] = {" <q0>< q1><\x01hidden><q3>"};
    std::vector<std::string> names{"stale"};
    EXPECT_EQ(ProgramReader(fake).ReadParameterBlocks(names), 66);
    EXPECT_EQ(names[63], "p63");
    EXPECT_EQ(names[64], "q0");
    EXPECT_EQ(names[65], "q1");

    fake.sent.clear();
    fake.scripted["<42 0>"] = {"<a><b>"};
    EXPECT_EQ(ProgramReader(fake).ReadParameterBlocks(names), 2);
    EXPECT_EQ(fake.sent, std::vector<std::string>{"<42 0>"});

    fake.scripted["<42 0>"] = {"(silent)"};
    EXPECT_EQ(ProgramReader(fake).ReadParameterBlocks(names), -1);
    // The wait cursor must be balanced again even though the last read failed.
    EXPECT_EQ(fake.waitCursorDepth, 0);
}

TEST(ControllerIdentity, ReadsNameVersionAndWholeHexadecimalHid)
{
    ControllerIdentity identity;
    ASSERT_TRUE(ControllerIdentity::Parse("Name : GH1\r\nVersion : 2.10 (07.2006)\r\nHID : 1A2B3C4D\r\n", identity));
    EXPECT_EQ(identity.name, "GH1");
    EXPECT_EQ(identity.version, "2.10 (07.2006)");
    EXPECT_EQ(identity.hid, 0x1A2B3C4Du);
    ASSERT_TRUE(ControllerIdentity::Parse("Name : GH2\r\nVersion :\t2.11\r\nHID : 0x00FF\r\n", identity));
    EXPECT_EQ(identity.version, "2.11");
    EXPECT_EQ(identity.hid, 0xFFu);

    // The HID must be hexadecimal to its last character, so the G spoils 12G4. The second reply
    // fails with its text wrapped in angle brackets. A failed parse leaves the caller's object as
    // it was.
    ControllerIdentity untouched;
    EXPECT_FALSE(ControllerIdentity::Parse("Name : GH1\r\nVersion : 2.10\r\nHID : 12G4\r\n", untouched));
    EXPECT_FALSE(ControllerIdentity::Parse("<Name : GH1\r\nVersion : 2.10\r\nHID : 1A2B3C4D>", untouched));
    EXPECT_TRUE(untouched.name.empty());
}

// An answer that parses gives at least 1, which keeps it apart from the 0 of an unreadable answer
// and from silence. The same identity object goes through all three requests and must still hold
// GH1 after the two failures.
TEST(ControllerIdentity, RequestTimesTheAnswerAndShowsTheStatus)
{
    FakeController fake;
    fake.scripted["<16>"] = {"Name : GH1\r\nVersion : 2.10\r\nHID : 0012ABCD\r\n"};
    ControllerIdentity identity;
    EXPECT_GE(ControllerIdentity::Request(fake, identity), 1);
    EXPECT_EQ(identity.hid, 0x0012ABCDu);
    EXPECT_EQ(fake.statusTexts, (std::vector<std::string>{"Requesting controller information...", "Ready..."}));

    fake.scripted["<16>"] = {"Name : GH9\r\nVersion : 1\r\nHID : zz\r\n"};
    EXPECT_EQ(ControllerIdentity::Request(fake, identity), 0);
    fake.scripted["<16>"] = {"(silent)"};
    EXPECT_LE(ControllerIdentity::Request(fake, identity), 0);
    EXPECT_EQ(identity.name, "GH1");
}
