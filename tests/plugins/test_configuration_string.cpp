// The reader of the module configuration string, and the round trip from the writer's format.
#include "configurationstring.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>

namespace vireloom {
namespace {

// Feeds text to ConfigurationString::parse and checks the identity it returns, or that it returns
// none. The text is eight fields in angle brackets, some of them compound: "3.1  (Wren)" yields
// type 3 and revision 1, and "5/3" yields 5 inputs and 3 outputs. The tests cover a normal string,
// unusual and refused ones, numbers too large for an int, and text built with a printf format.
TEST(ConfigurationString, ReadsTheEightFields)
{
    const auto identity = ConfigurationString::parse("<Greenhouse 2><127.0.0.2:8448><4><Pump><3.1  (Wren)><5/3><00001A2B><1.02 beta>");
    ASSERT_TRUE(identity);
    EXPECT_EQ(identity->controllerName, "Greenhouse 2");
    EXPECT_EQ(identity->address, "127.0.0.2:8448");
    EXPECT_EQ(identity->moduleNumber, 4);
    EXPECT_EQ(identity->moduleName, "Pump");
    EXPECT_EQ(identity->typeNumber, 3);
    EXPECT_EQ(identity->revision, 1);
    EXPECT_EQ(identity->inputCount, 5);
    EXPECT_EQ(identity->outputCount, 3);
    EXPECT_EQ(identity->hid, 0x1A2Bu);
    EXPECT_EQ(identity->version, "1.02 beta");
}

// For refused strings the expected numbers are placeholders and are never compared.
TEST(ConfigurationString, FieldRules)
{
    struct Case {
        const char* name;
        const char* text;
        bool accepted;
        std::uint32_t hid;
        int type;
        int revision;
    };
    // Separators explain the refusals: with an empty name, "><><" is a single run and seven fields
    // remain. "c<x" splits into two fields, which puts "a" where the module number belongs.
    const Case cases[] = {
        {"letters beyond F make the HID 0", "<c><a><1><m><3.1 (x)><7/3><0012ZZ><v>", true, 0, 3, 1},
        {"lower-case hexadecimal", "<c><a><1><m><2.0 (x)><7/3><ffffffff><v>", true, 0xFFFFFFFFu, 2, 0},
        {"type field without a revision", "<c><a><1><m><5><7/3><1><v>", true, 1, 5, 0},
        {"runs of brackets are one separator", "<c>><<a><1><m><4.2 (x)><7/3><10><v>", true, 0x10, 4, 2},
        {"an empty module name leaves seven fields", "<c><a><1><><3.1 (x)><7/3><0><v>", false, 0, 0, 0},
        {"a bracket inside a name shifts the fields", "<c<x><a><1><m><3.1 (x)><7/3><0><v>", false, 0, 0, 0},
        {"empty string", "", false, 0, 0, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const auto identity = ConfigurationString::parse(test.text);
        ASSERT_EQ(identity.has_value(), test.accepted);
        // A refused string has no identity to look into, so the field checks would dereference an
        // empty optional.
        if (!identity)
            continue;
        EXPECT_EQ(identity->hid, test.hid);
        EXPECT_EQ(identity->typeNumber, test.type);
        EXPECT_EQ(identity->revision, test.revision);
    }
}

// The twenty-digit numbers exceed 64 bits as well as int, so reading through a wider integer would
// not be enough. The negative revision must end at the lower limit.
TEST(ConfigurationString, HugeNumbersSaturate)
{
    const auto identity =
        ConfigurationString::parse("<c><a><99999999999999999999><m><99999999999999999999.-99999999999999999999 (x)>"
                                   "<99999999999999999999/3><1><v>");
    ASSERT_TRUE(identity);
    EXPECT_EQ(identity->moduleNumber, std::numeric_limits<int>::max());
    EXPECT_EQ(identity->typeNumber, std::numeric_limits<int>::max());
    EXPECT_EQ(identity->revision, std::numeric_limits<int>::min());
    EXPECT_EQ(identity->inputCount, std::numeric_limits<int>::max());
}

// %08X pads the HID to 0000BEEF, and the type text has two spaces before its bracketed name;
// neither may disturb the reader.
TEST(ConfigurationString, ReadsWhatTheWriterFormatProduces)
{
    char buffer[1024];
    std::snprintf(buffer, sizeof buffer, "<%s><%s><%d><%s><%s><%d/%d><%08X><%s>", "North", "127.0.0.9", 12, "Vent_3",
                  "4.2  (Finch)", 4, 5, 0xBEEFu, "2.10");
    const auto identity = ConfigurationString::parse(buffer);
    ASSERT_TRUE(identity);
    EXPECT_EQ(identity->controllerName, "North");
    EXPECT_EQ(identity->address, "127.0.0.9");
    EXPECT_EQ(identity->moduleNumber, 12);
    EXPECT_EQ(identity->moduleName, "Vent_3");
    EXPECT_EQ(identity->typeNumber, 4);
    EXPECT_EQ(identity->revision, 2);
    EXPECT_EQ(identity->inputCount, 4);
    EXPECT_EQ(identity->outputCount, 5);
    EXPECT_EQ(identity->hid, 0xBEEFu);
    EXPECT_EQ(identity->version, "2.10");
}

}  // namespace
}  // namespace vireloom
