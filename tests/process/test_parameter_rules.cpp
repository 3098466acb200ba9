// The rules around the parameters: the readings of what the user types, which parameters the
// editor's OK writes, whose parameters a window holds, and how refreshes wait for each other.

#include <gtest/gtest.h>

#include "core/process/numberreading.h"
#include "core/process/parameterchanges.h"
#include "core/process/peektextparser.h"
#include "core/process/processparameters.h"
#include "core/process/refreshgate.h"

#include <climits>
#include <optional>
#include <string>

using namespace vireloom;

TEST(NumberReading, WholeNumbersRefuseWhatIsNotOne)
{
    const struct {
        const char* text;
        std::optional<int> decimal;
        std::optional<int> hexadecimal;
    } cases[] = {
        {"10", 10, 16},
        {"", 0, 0},
        {" 7", 7, 7},
        {"+5", 5, 5},
        {"-5", -5, -5},
        {"1A", std::nullopt, 26},
        {"0x1A", std::nullopt, 26},
        {"FFFF", std::nullopt, 65535},
        {"-0x10", std::nullopt, -16},
        {"0x", std::nullopt, std::nullopt},
        {"12 ", std::nullopt, std::nullopt},
        {"1.5", std::nullopt, std::nullopt},
        {"12a", std::nullopt, 0x12A},
        {" ", std::nullopt, std::nullopt},
        {"-2147483648", INT_MIN, std::nullopt},
        {"2147483648", std::nullopt, std::nullopt},
        {"99999999999", std::nullopt, std::nullopt},
        {"FFFFFFFF", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberReading::WholeDecimal(c.text), c.decimal) << '"' << c.text << '"';
        EXPECT_EQ(NumberReading::WholeHexadecimal(c.text), c.hexadecimal) << '"' << c.text << '"';
    }
}

TEST(NumberReading, LeadingReadingsSaturate)
{
    EXPECT_EQ(NumberReading::Leading("-7abc"), -7);
    EXPECT_EQ(NumberReading::Leading("abc"), 0);
    EXPECT_EQ(NumberReading::Leading("="), 0);
    EXPECT_EQ(NumberReading::Leading("250\r"), 250);
    EXPECT_EQ(NumberReading::Leading(std::string(400, '9')), INT_MAX);
    EXPECT_EQ(NumberReading::Leading("-" + std::string(400, '9')), INT_MIN);
    EXPECT_EQ(NumberReading::LeadingDigits("123abc"), 123);
    EXPECT_EQ(NumberReading::LeadingDigits(""), 0);
    EXPECT_EQ(NumberReading::LeadingDigits("-5"), 0);
    EXPECT_EQ(NumberReading::LeadingDigits("99999999999"), INT_MAX);
}

TEST(ParameterChanges, WritesOnlyTheBitsTheUserChanged)
{
    // Read at the fill: 250, -1, 5, 4464, -32768; the user changed only the third.
    const std::vector<int> read = {250, -1, 5, 4464, -32768};
    const std::vector<ParameterWrite> writes = ParameterChanges::Edited(read, {250, -1, 6, 4464, -32768});
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].position, 2);
    EXPECT_EQ(writes[0].value, 6);

    // The same 16 bits in another form are no change; a negative value travels as its 16 bits.
    EXPECT_TRUE(ParameterChanges::Edited(read, {250, 65535, 5, 70000, 32768}).empty());
    const std::vector<ParameterWrite> negative = ParameterChanges::Edited({0}, {-5});
    ASSERT_EQ(negative.size(), 1u);
    EXPECT_EQ(negative[0].value, 0xFFFB);

    // Nothing read, nothing to write; a position the fill did not have is written.
    EXPECT_TRUE(ParameterChanges::Edited({}, {}).empty());
    EXPECT_EQ(ParameterChanges::Edited({1}, {1, 2}).size(), 1u);

    EXPECT_EQ(ParameterChanges::Stored(65535), -1);
    EXPECT_EQ(ParameterChanges::Stored(0xFFFB), -5);
    EXPECT_EQ(ParameterChanges::Stored(4464), 4464);
}

TEST(ProcessParameters, BelongToTheControllerTheyWereParsedFrom)
{
    ProcessParameters parameters;
    EXPECT_FALSE(parameters.From(-1, ""));
    parameters.Adopt(PeekTextParser::Parse("parameters:\r\n a = 1\r\nlimits:\r\n b = 2"), 1, "GH2 (127.0.0.3)");
    EXPECT_TRUE(parameters.From(1, "GH2 (127.0.0.3)"));
    EXPECT_FALSE(parameters.From(0, "GH2 (127.0.0.3)"));
    EXPECT_FALSE(parameters.From(1, "GH3 (127.0.0.4)"));
    EXPECT_EQ(parameters.Row(1), 3);
    parameters.Clear();
    EXPECT_FALSE(parameters.From(1, "GH2 (127.0.0.3)"));
    EXPECT_TRUE(parameters.Empty());
}

TEST(RefreshGate, MergesWhatComesMeanwhileIntoOneRunAfterwards)
{
    RefreshGate gate;
    ASSERT_TRUE(gate.EnterRefresh(3));
    EXPECT_FALSE(gate.EnterRefresh(1));
    EXPECT_FALSE(gate.EnterRefresh(2));
    EXPECT_FALSE(gate.EnterAction());
    EXPECT_EQ(gate.Leave(), 3);
    EXPECT_FALSE(gate.Busy());
    EXPECT_EQ(gate.Leave(), std::nullopt);

    // A values-only request that came meanwhile is still a request.
    ASSERT_TRUE(gate.EnterAction());
    EXPECT_FALSE(gate.EnterRefresh(0));
    EXPECT_EQ(gate.Leave(), 0);
}
