// The peek text as the process view and the peek dialog read it (rows and parameters), as the
// parameter editor reads it (its parameter section only), and the texts its values are shown with.

#include <gtest/gtest.h>

#include "core/process/parametersectionreader.h"
#include "core/process/parametertext.h"
#include "core/process/peektextparser.h"

#include <climits>
#include <string>
#include <vector>

using namespace vireloom;

namespace {

// "[section]" for a header, "name=value" for a value, "*" after a parameter.
std::string Rendered(const PeekParse& parse)
{
    std::string out;
    // Index of the next parameter still to be marked. It moves in step with the rows, which works
    // because parameterRows is in ascending order.
    size_t parameter = 0;
    for (size_t row = 0; row < parse.rows.size(); ++row) {
        const PeekRow& shown = parse.rows[row];
        if (!out.empty())
            out += ' ';
        out += shown.header ? "[" + shown.section + "]" : shown.name + "=" + std::to_string(shown.value);
        // The size check comes first, since after the last parameter there is no entry left to
        // compare. A parameter row out of order would get no star, and its case would fail.
        if (parameter < parse.parameterRows.size() && parse.parameterRows[parameter] == static_cast<int>(row)) {
            out += '*';
            ++parameter;
        }
    }
    return out;
}

// The same "name=value" form for a plain parameter list, without headers or stars. An empty list
// gives an empty text, which is how a case expects no parameters.
std::string Rendered(const std::vector<ProgramParameter>& parameters)
{
    std::string out;
    for (const ProgramParameter& parameter : parameters)
        out += (out.empty() ? "" : " ") + parameter.name + "=" + std::to_string(parameter.value);
    return out;
}

// One peek text and what the parser must make of it, with the rows in the form Rendered gives.
struct ParseCase {
    const char* what;
    std::string text;
    std::string rows;
    // True where a line with fewer than two words stopped the reading, so that later lines gave no
    // rows. Blank lines do not count as such.
    bool endedEarly;
};

// Two cases need a closer look. "<No program loaded:>" ends in a bracket, not a colon, so it is no
// header: its first word is the name, and "program" reads as 0. "parameters::" loses both colons
// in the section name but is not the exact header, so its value gets no star.
const std::vector<ParseCase> kParseCases = {
    {"sections, values and parameters", "inputs:\r\n t1 = 215\r\nparameters:\r\n setpoint = 250\r\n band 20",
     "[inputs] t1=215 [parameters] setpoint=250* band=20*", false},
    {"a one-word line ends the reading", "a = 1\r\nlonely\r\nb = 2", "a=1", true},
    {"a name against the equals sign is one word", "level=5\r\nb = 2", "", true},
    {"the value follows blanks and equals signs", "a =5\nb 5\nc = 5\nd == 5", "a=5 b=5 c=5 d=5", false},
    {"a tab is part of a word", "a\t5", "", true},
    {"the value is the leading sign and digits", "x = -7abc\ny = abc\nz = 5 6\nw = +5", "x=-7 y=0 z=5 w=5", false},
    {"an equals sign and nothing after ends the reading", "x =\ny = 1", "", true},
    {"a tab before the name stays in it", "\tx = 5", "\tx=5", false},
    {"a blank after the colon makes no header", "inputs: \r\n a = 1", "", true},
    {"only the exact header opens the parameters", "Parameters:\r\n a = 1\r\nparameters::\r\n b = 2",
     "[Parameters] a=1 [parameters] b=2", false},
    {"leading blanks stay in the section name", " sect:\r\n a = 1", "[ sect] a=1", false},
    {"values under a later header are parameters", "parameters:\r\n a = 1\r\nlimits:\r\n c = 3",
     "[parameters] a=1* [limits] c=3*", false},
    {"runs of line breaks and blank lines give no rows", "a = 1\r\n\r\n\n\r   \r\nb = 2", "a=1 b=2", false},
    {"block junction", "<Program running:\r\ninputs:\r\n x = 3   ><\r\n y = 4>",
     "[<Program running] [inputs] x=3 y=4", false},
    {"a bare bracket line ends the reading", "<\r\ninputs:\r\n x = 3>", "", true},
    {"parameters header at a block start is no parameter section",
     "<Program running:\r\ninputs:\r\n x = 3   \r\n><parameters:\r\n v0 = 1>",
     "[<Program running] [inputs] x=3 [><parameters] v0=1", false},
    {"no program", "<No program loaded:>", "<No=0", false},
    {"huge numbers saturate", "a = 99999999999\nb = -99999999999",
     "a=" + std::to_string(INT_MAX) + " b=" + std::to_string(INT_MIN), false},
    {"empty text", "", "", false},
};

} // namespace

TEST(PeekTextParser, ReadsTheGrammar)
{
    for (const ParseCase& c : kParseCases) {
        const PeekParse parse = PeekTextParser::Parse(c.text);
        // Compares the rows and the stars in one go. The rows read before an early end must still
        // be there.
        EXPECT_EQ(Rendered(parse), c.rows) << c.what;
        EXPECT_EQ(parse.endedEarly, c.endedEarly) << c.what;
    }
}

TEST(PeekTextParser, RemembersTheRowOfEachParameter)
{
    const PeekParse example = PeekTextParser::Parse("inputs:\r\n t1 = 215\r\nparameters:\r\n setpoint = 250\r\n band 20");
    // Rows count from 0 and include headers: inputs, t1 and the parameters header take 0 to 2, so
    // setpoint is row 3 and band row 4.
    EXPECT_EQ(example.firstParameterRow, 3);
    EXPECT_EQ(example.parameterRows, (std::vector<int>{3, 4}));
    ASSERT_EQ(example.parameters.size(), 2u);
    EXPECT_EQ(example.parameters[0].name, "setpoint");
    EXPECT_EQ(example.parameters[1].value, 20);

    // A later header moves the first parameter row; the parameters keep their own rows.
    const PeekParse later = PeekTextParser::Parse("parameters:\r\n a = 1\r\n b = 2\r\nlimits:\r\n c = 3");
    // The header "limits:" is row 3, and the first parameter row becomes the one after it, 4. The
    // rows of a and b, 1 and 2, stay in the list.
    EXPECT_EQ(later.firstParameterRow, 4);
    EXPECT_EQ(later.parameterRows, (std::vector<int>{1, 2, 4}));
}

TEST(PeekTextParser, KeepsRoomForTwoHundredFiftySixParameters)
{
    std::string text = "parameters:";
    for (int i = 0; i < 300; ++i)
        text += "\r\n p" + std::to_string(i) + " = " + std::to_string(i);
    const PeekParse parse = PeekTextParser::Parse(text);
    // One header and 300 values make 301 rows: the limit holds for the parameters only, and the
    // rows go on.
    EXPECT_EQ(parse.rows.size(), 301u);
    ASSERT_EQ(parse.parameters.size(), 256u);
    EXPECT_EQ(parse.parameters.back().name, "p255");
    // p0 is row 1, after the header, so p255, the last one kept, is row 256.
    EXPECT_EQ(parse.parameterRows.back(), 256);
}

// This reader is more lenient than PeekTextParser: a one-word line is skipped where the parser
// would stop, so c is still found after "lonely". Both want the exact header "parameters:" and
// take values under later headers too.
TEST(ParameterSectionReader, ReadsOnlyTheParameterSectionAndSkipsWhatHasNoValue)
{
    const struct {
        const char* what;
        std::string text;
        std::string parameters;
    } cases[] = {
        {"values before the header are no parameters", "inputs:\r\n t1 = 215\r\nparameters:\r\n sp = 250\r\n band 20",
         "sp=250 band=20"},
        {"one-word lines and later headers are skipped", "parameters:\r\n a = 1\r\nlonely\r\nlimits:\r\n c = 3",
         "a=1 c=3"},
        {"a value ending in a colon is a parameter here", "parameters:\r\n x = 5:", "x=5"},
        {"no exact header, no parameters", "Parameters:\r\n a = 1\r\n<parameters:\r\n b = 2", ""},
        {"the simulator's blocks", "<Program running:\r\nparameters:\r\n sp = 22   ><\r\n band = 2>", "sp=22 band=2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Rendered(ParameterSectionReader::Read(c.text)), c.parameters) << c.what;

    std::string many = "parameters:";
    for (int i = 0; i < 300; ++i)
        many += "\n p" + std::to_string(i) + " = 1";
    // The same limit of 256 as in the parser, here with bare LF between the lines.
    EXPECT_EQ(ParameterSectionReader::Read(many).size(), 256u);
}

TEST(ParameterText, ShowsSpecialValuesAndBothHexadecimalForms)
{
    const struct {
        int value;
        // The least width, filled with blanks on the left. 0 adds none, and a longer number such
        // as 100000 is not cut.
        int width;
        const char* shown;
        const char* hexadecimal;
    } cases[] = {
        {215, 5, "  215", "0x00D7"},      {215, 0, "215", "0x00D7"},       {-1, 5, "   -1", "0xFFFF"},
        {32768, 5, "error", "0x8000"},    {-32768, 5, "error", "0x8000"},  {98304, 5, "error", "0x8000"},
        {32769, 5, "no change", "0x8001"}, {100000, 5, "100000", "0x86A0"}, {20, 5, "   20", "0x0014"},
    };
    for (const auto& c : cases) {
        // The special words go by the low 16 bits: 98304 is 0x18000, whose low half is 0x8000, so
        // it shows "error" like 32768 and -32768. An ordinary number is shown whole: 100000 keeps
        // its digits here, while its hexadecimal form has only the low half, 0x86A0.
        EXPECT_EQ(ParameterText::Value(c.value, c.width), QString::fromLatin1(c.shown)) << c.value;
        EXPECT_EQ(ParameterText::Hexadecimal(c.value), QString::fromLatin1(c.hexadecimal)) << c.value;
    }
    // Number knows no special words, so 32768 stays a number.
    EXPECT_EQ(ParameterText::Number(32768, 5), QStringLiteral("32768"));
    // All 32 bits are shown, unlike in Hexadecimal, where -1 is 0xFFFF. Small values are filled up
    // to four digits.
    EXPECT_EQ(ParameterText::WholeHexadecimal(-1), QStringLiteral("0xFFFFFFFF"));
    EXPECT_EQ(ParameterText::WholeHexadecimal(26), QStringLiteral("0x001A"));
}
