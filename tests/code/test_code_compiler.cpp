// The language: what compiles to what, what every error says and where, and the listing that
// compiles back to the same image byte for byte.
#include "disassembler.h"
#include "programcompiler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vireloom::code;

namespace {

struct Program {
    const char *title;
    std::string source;
};

// A count of zero or less gives an empty string. The limit tests need the exact count, since 32
// opening braces must pass and 33 must fail.
std::string repeated(const std::string &text, int count)
{
    std::string result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

// A program of \a count variables "p0".."pN" that each count up.
std::string counters(int count)
{
    std::string source = "var ";
    for (int i = 0; i < count; ++i)
        source += (i ? ", p" : "p") + std::to_string(i);
    source += ";\n";
    for (int i = 0; i < count; ++i)
        source += "p" + std::to_string(i) + " = p" + std::to_string(i) + " + 1;\n";
    return source;
}

// Two tests below take the heating example as programs()[2], so a row put in before it would
// change what they compile. Several rows sit exactly on a limit, and the error table further down
// goes one past it.
const std::vector<Program> &programs()
{
    static const std::vector<Program> table = {
        {"empty", ""},
        {"declarations only", "input t1, t2; output heater; var setpoint = 250, band = 20, cycles;"},
        {"the heating example",
         "input  t1, t2;                 // I/O-module variables read\n"
         "output heater;\n"
         "var    setpoint = 250, band = 20, cycles;\n"
         "if (t1 < setpoint - band) heater = 1;\n"
         "else if (t1 > setpoint) heater = 0;\n"
         "cycles = cycles + 1;\n"},
        {"every operator",
         "input a, b; output o; var v;\n"
         "v = a * b / 3 % 7 + a - b;\n"
         "v = a < b; v = a <= b; v = a > b; v = a >= b; v = a == b; v = a != b;\n"
         "v = a && b || !a; v = -a; v = !(a + b); o = -(a * b);\n"},
        {"parentheses that matter",
         "var a, b, c, d;\n"
         "d = a - (b - c); d = (a - b) - c; d = a / (b * c); d = (a + b) * (c + d);\n"
         "d = a + (b + c); d = -(a + b); d = !(a && b) || c; d = a || b && c; d = (a || b) && c;\n"},
        {"literals at their limits",
         "var a = -32768, b = 65535, c = 0x7FFF, d = -1;\n"
         "a = -32768; b = 65535; c = 0xffff; d = a - -5; d = -(5); d = -(-5); d = --a; d = !-5;\n"},
        {"nested ifs and empty parts",
         "input t; output h, f; var s = 20;\n"
         "if (t < s) { if (t < s - 5) { h = 1; f = 1; } else { h = 1; } } else { h = 0; f = 0; }\n"
         "if (t) { } else { }\n"
         "if (t) { if (h) f = 1; else { } }\n"
         "if (t) { if (h) f = 1; } else { }\n"
         "if (t) ; { } ;\n"
         "if (t == 1) h = 1; else if (t == 2) h = 2; else if (t == 3) h = 3; else h = 0;\n"},
        {"outputs read back", "output fan; var n; if (!fan) n = n + 1; fan = !fan;"},
        {"128 variables", counters(128)},
        {"64 symbols",
         [] {
             // 40 inputs and 24 outputs make 64 symbols together. The statement uses the last of
             // both lists, so the highest indexes, 39 and 23, go through the round trip too.
             std::string source = "input ";
             for (int i = 0; i < 40; ++i)
                 source += (i ? ", in" : "in") + std::to_string(i);
             source += "; output ";
             for (int i = 0; i < 24; ++i)
                 source += (i ? ", out" : "out") + std::to_string(i);
             return source + "; out23 = in39;";
         }()},
        {"a long left chain", "var a; a = a" + repeated(" + a", 600) + ";"},
        {"32 levels of nesting", "var a;" + repeated("if (a) {", 32) + "a = 1;" + repeated("}", 32)},
        {"the stack filled", "var a; a = " + repeated("(a + ", 31) + "a" + repeated(")", 31) + ";"},
    };
    // The long left chain needs two stack places however long it is, since each sum is formed
    // before the next a is loaded. The last row is the opposite: 31 open parentheses each hold a
    // value back, so 32 values lie on the stack before the first addition, which is its full
    // depth.
    return table;
}

TEST(CodeCompiler, ListingsCompileBackToTheSameImage)
{
    for (const Program &program : programs()) {
        const Compilation first = ProgramCompiler::compile(program.source);
        // Stop here on failure: a failed compilation has an empty image, and there would be
        // nothing to list.
        ASSERT_TRUE(first.succeeded()) << program.title << ": " << first.message();
        // The image holds names for inputs and outputs but just starting values for variables, so
        // the variable names have to be handed over.
        const std::string listing = Disassembler::listing(first.image, first.variables, "\r\n");
        // A refusal comes back as comment lines, and such text compiles as an empty program.
        // Looking for the words shows the refusal as what it is and not as a puzzling difference
        // between images.
        EXPECT_EQ(listing.find("cannot disassemble"), std::string::npos) << program.title << ":\n" << listing;
        const Compilation second = ProgramCompiler::compile(listing);
        ASSERT_TRUE(second.succeeded()) << program.title << ": " << second.message() << "\n" << listing;
        // This compares literals, jump distances and the order of instructions at once. Layout and
        // comments may differ, since they leave no bytes.
        EXPECT_EQ(second.image, first.image) << program.title << ":\n" << listing;
        EXPECT_EQ(second.variables, first.variables) << program.title;
        // And the listing of the listing is the listing.
        EXPECT_EQ(Disassembler::listing(second.image, second.variables, "\r\n"), listing) << program.title;
    }
}

TEST(CodeCompiler, TheHeatingExampleCompilesToItsImage)
{
    const Compilation result = ProgramCompiler::compile(programs()[2].source);
    ASSERT_TRUE(result.succeeded()) << result.message();
    // Names carry their length in front, and 16-bit numbers have the high byte first: 250 is 0x00
    // 0xFA. A jump distance counts from the end of the jump itself. JZ skips 8 bytes, the 5 of
    // heater = 1 and the 3 of the JMP. JMP skips 13, the 8 of the second condition with its JZ and
    // the 5 of heater = 0.
    const std::vector<uint8_t> expected = {
        0x51, 0x43, 1, 2, 1, 3,                       // magic, version, 2 inputs, 1 output, 3 variables
        2, 't', '1', 2, 't', '2', 6, 'h', 'e', 'a', 't', 'e', 'r',
        0x00, 0xFA, 0x00, 0x14, 0x00, 0x00,           // 250, 20, 0
        0x02, 0, 0x04, 0, 0x04, 1, 0x14, 0x15,        // t1 < setpoint - band
        0x20, 0x00, 0x08,                             // JZ over the then part and its jump
        0x01, 0x00, 0x01, 0x05, 0,                    // heater = 1
        0x21, 0x00, 0x0D,                             // JMP over the else part
        0x02, 0, 0x04, 0, 0x17, 0x20, 0x00, 0x05,     // if (t1 > setpoint)
        0x01, 0x00, 0x00, 0x05, 0,                    // heater = 0
        0x04, 2, 0x01, 0x00, 0x01, 0x13, 0x06, 2,     // cycles = cycles + 1
        0x00};
    EXPECT_EQ(result.image, expected);
    EXPECT_EQ(result.inputs, (std::vector<std::string>{"t1", "t2"}));
    EXPECT_EQ(result.outputs, (std::vector<std::string>{"heater"}));
    EXPECT_EQ(result.variables, (std::vector<std::string>{"setpoint", "band", "cycles"}));
    // The 66 bytes are 6 of fixed header, 13 of names, 6 of starting values and 41 of code, with
    // the closing END counted.
    EXPECT_EQ(result.message(), "Syntax check passed: 2 inputs, 1 outputs, 3 variables, 66 bytes.");
}

TEST(CodeCompiler, TheListingReadsLikeAProgram)
{
    const Compilation result = ProgramCompiler::compile(programs()[2].source);
    // Braces appear where the source had none, and the source comment is gone. cycles shows no
    // initial value because 0 is what a plain declaration gives. The else part is just another if,
    // so it is joined to its else instead of nesting deeper.
    EXPECT_EQ(Disassembler::listing(result.image, {"setpoint", "band", "cycles"}, "\n"),
              "input t1, t2;\n"
              "output heater;\n"
              "var setpoint = 250, band = 20, cycles;\n"
              "\n"
              "if (t1 < setpoint - band) {\n"
              "    heater = 1;\n"
              "} else if (t1 > setpoint) {\n"
              "    heater = 0;\n"
              "}\n"
              "cycles = cycles + 1;\n");
}

struct Failure {
    const char *title;
    std::string source;
    // The first line of the expected message; later errors in the same source are not compared.
    std::string message;
};

TEST(CodeCompiler, EveryErrorNamesItsLine)
{
    const std::vector<Failure> table = {
        {"undeclared", "var a;\n\nb = 1;", "Line 3: \"b\" is not declared"},
        {"undeclared in a value", "var a;\na = a + q;", "Line 2: \"q\" is not declared"},
        {"input assigned", "input t;\nt = 1;", "Line 2: \"t\" is an input and cannot be assigned"},
        {"declared twice", "input t;\noutput t;", "Line 2: \"t\" is declared twice"},
        {"missing semicolon", "var a\na = 1;", "Line 2: expected \";\" before \"a\""},
        {"missing parenthesis", "var a;\nif (a a = 1;", "Line 2: expected \")\" before \"a\""},
        {"keyword as a name", "var if;", "Line 1: expected a name before \"if\""},
        {"declaration in a block", "var a;\n{ var b; }", "Line 2: declarations belong at the top level"},
        {"else alone", "var a;\nelse a = 1;", "Line 2: \"else\" without \"if\""},
        {"stray brace", "var a;\n}", "Line 2: unexpected \"}\""},
        {"unclosed block", "var a;\n{ a = 1;", "Line 2: expected \"}\" before end of program"},
        {"unknown character", "var a;\na = 1 # 2;", "Line 2: expected \";\" before \"#\""},
        {"non-ASCII character", "var a;\na = \xC3\xA9;", "Line 2: expected a value before character code 195"},
        {"malformed number", "var a;\na = 12ab;", "Line 2: expected a value before \"12ab\""},
        {"empty hexadecimal", "var a;\na = 0x;", "Line 2: expected a value before \"0x\""},
        {"number too big", "var a;\na = 65536;", "Line 2: number out of range (-32768 to 65535)"},
        {"number too small", "var a;\na = -32769;", "Line 2: number out of range (-32768 to 65535)"},
        {"huge number", "var a = 99999999999999999999999;", "Line 1: number out of range (-32768 to 65535)"},
        {"initial value not a number", "var a = b;", "Line 1: expected a number before \"b\""},
        {"name of 16 characters", "var abcdefghijklmnop;", "Line 1: \"abcdefghijklmnop\" is longer than 15 characters"},
        {"129 variables", counters(129), "Line 1: more than 128 variables"},
        {"65 symbols",
         [] {
             std::string source = "input a0";
             for (int i = 1; i < 64; ++i)
                 source += ", a" + std::to_string(i);
             return source + ";\noutput z;";
         }(),
         "Line 2: more than 64 inputs and outputs"},
        {"33 levels of nesting", "var a;\n" + repeated("if (a) {\n", 33) + "a = 1;" + repeated("}", 33),
         "Line 34: statements nested deeper than 32 levels"},
        {"33 levels of parentheses", "var a;\na = " + repeated("(", 33) + "a" + repeated(")", 33) + ";",
         "Line 2: expression nested deeper than 32 levels"},
        {"33 minus signs", "var a;\na = " + repeated("-", 33) + "a;",
         "Line 2: expression nested deeper than 32 levels"},
        {"stack too deep", "var a;\n\na = " + repeated("a + (", 32) + "a" + repeated(")", 32) + ";",
         "Line 3: expression too complex for the controller's stack"},
        {"code too long", "var a;\n" + repeated("a = a + 1;\n", 600), "Line 512: program longer than 4096 bytes"},
        {"expression too long", "var a;\na = a" + repeated(" + a", 5000) + ";",
         "Line 2: program longer than 4096 bytes"},
    };
    for (const Failure &failure : table) {
        const Compilation result = ProgramCompiler::compile(failure.source);
        EXPECT_FALSE(result.succeeded()) << failure.title;
        // A failed compilation hands out no bytes, so half a program cannot be taken for a whole
        // one.
        EXPECT_TRUE(result.image.empty()) << failure.title;
        // With a single error there is no line break; find then gives npos and substr keeps the
        // whole message.
        EXPECT_EQ(result.message().substr(0, result.message().find('\n')), failure.message) << failure.title;
    }
}

TEST(CodeCompiler, OneCheckReportsSeveralErrorsAndStopsAtTwenty)
{
    const Compilation some = ProgramCompiler::compile("var a;\nb = 1;\na = ;\nc = 2;\na = 1;");
    EXPECT_EQ(some.message(), "Line 2: \"b\" is not declared\nLine 3: expected a value before \";\"\n"
                              "Line 4: \"c\" is not declared");
    const Compilation many = ProgramCompiler::compile(repeated("x = 1;\n", 100));
    EXPECT_EQ(many.errors.size(), 20u);
    EXPECT_EQ(many.errors.back().line, 20);
}

TEST(CodeCompiler, TheLargestProgramFitsSixteenPages)
{
    // Grow a program statement by statement up to the limit: the last good one is at most 4096 bytes.
    std::string source = "input t; output h; var a, b;\n";
    size_t largest = 0;
    for (int i = 0; i < 1000; ++i) {
        // One such statement takes 26 bytes: 5 for the condition, 3 for JZ, 8 for the first
        // assignment, 3 for JMP and 7 for the second.
        const std::string next = source + "if (t > a) h = b - 1; else a = a + t;\n";
        const Compilation result = ProgramCompiler::compile(next);
        // Reaching the size limit is how the loop is meant to end; a different error fails the
        // test.
        if (!result.succeeded()) {
            EXPECT_NE(result.message().find("program longer than 4096 bytes"), std::string::npos) << result.message();
            break;
        }
        source = next;
        largest = result.image.size();
    }
    EXPECT_LE(largest, 4096u);
    // The margin of 30 is a little more than one statement. Header and END take 15 bytes, so 156
    // statements give 4071 and one more would give 4097. A limit applied too early would fail
    // here.
    EXPECT_GT(largest, 4096u - 30);
}

} // namespace
