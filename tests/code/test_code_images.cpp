// Images as a controller holds them: hostile ones that the verifier and the disassembler must
// refuse without crashing, looping or reading past the image, and the scans of good ones.
#include "disassembler.h"
#include "imagelayout.h"
#include "programcompiler.h"
#include "verifier.h"
#include "virtualmachine.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

using namespace vireloom::code;

namespace {

using Bytes = std::vector<uint8_t>;

// The fixed part of a header with \a inputs, \a outputs and \a variables, names "a", "b"...
Bytes header(int inputs, int outputs, int variables)
{
    // Magic, version and the three counts take 6 bytes. Each symbol then adds 2 and each variable
    // 2, so header(0, 0, 1) ends at offset 8, where the code starts in several tests below.
    Bytes bytes = {0x51, 0x43, 1, static_cast<uint8_t>(inputs), static_cast<uint8_t>(outputs),
                   static_cast<uint8_t>(variables)};
    // The letter runs on from inputs to outputs, so header(1, 1, 1) has input a and output b, and
    // no name comes twice.
    for (int i = 0; i < inputs + outputs; ++i)
        bytes.insert(bytes.end(), {1, static_cast<uint8_t>('a' + i)});
    for (int i = 0; i < variables; ++i)
        bytes.insert(bytes.end(), {0, 0});
    return bytes;
}

// The head is taken by value, so the caller's copy stays as it was and one header can serve many
// rows.
Bytes with(Bytes head, const Bytes &code)
{
    head.insert(head.end(), code.begin(), code.end());
    return head;
}

// As it comes from a controller: padded with zeros to 16 pages.
std::array<uint8_t, 4096> padded(const Bytes &bytes)
{
    // The braces clear the array first. Zero is also the opcode of END, so padding can end code
    // that has no END of its own.
    std::array<uint8_t, 4096> image{};
    std::copy_n(bytes.begin(), std::min<size_t>(bytes.size(), image.size()), image.begin());
    return image;
}

struct Hostile {
    const char *title;
    Bytes image;
    bool padded;         // false: exactly these bytes, with nothing after them
    std::string reason;
    // For a faulty instruction this is where the instruction begins, not the byte within it that
    // is wrong.
    size_t offset;
};

std::vector<Hostile> hostileImages()
{
    const Bytes good = header(1, 1, 1);  // codeStart = 12
    // The literal puts one value on the stack and NEG replaces it by its negative. The depth stays
    // at 1, so no stack fault comes before the end of the image is reached.
    Bytes runaway = with(header(0, 0, 0), {0x01, 0x00, 0x05});
    runaway.resize(4096, 0x1D);          // NEG after NEG up to the end: no END anywhere
    // The 16 letters are really there, so the refusal is about the length and not about missing
    // bytes.
    Bytes longName = {0x51, 0x43, 1, 1, 0, 0, 16};
    longName.resize(longName.size() + 16, 'a');
    // Many code rows begin at 12 with a 3-byte literal, which puts the instruction in question at
    // 15. A jump there counts from 18: distance 1 gives 19, inside the literal at 18 to 20.
    // Distance 0xFFF0 gives 65538, which would wrap to 2 if added in 16 bits. Where paths
    // disagree, the fault lies at 21, where they meet: the jump arrives with an empty stack, the
    // fall through with one value.
    return {
        {"bad magic", with({0x51, 0x44, 1, 0, 0, 0}, {0x00}), true, "bad magic", 0},
        {"all bits set", Bytes(4096, 0xFF), false, "bad magic", 0},
        {"unknown version", with({0x51, 0x43, 2, 0, 0, 0}, {0x00}), true, "unknown format version 2", 2},
        {"unknown opcode", with(good, {0x7F, 0x00}), true, "unknown opcode 0x7F", 12},
        {"opcode between the operators", with(good, {0x01, 0, 1, 0x1F, 0x00}), true, "unknown opcode 0x1F", 15},
        {"jump past the image", with(good, {0x01, 0, 1, 0x20, 0xFF, 0xF0, 0x00}), true, "jump out of range", 15},
        {"jump past the end", with(good, {0x01, 0, 1, 0x20, 0x00, 0x02, 0x00, 0x00, 0x00}), true,
         "jump out of range", 15},
        {"jump into an instruction", with(good, {0x01, 0, 1, 0x20, 0, 1, 0x01, 0, 2, 0x06, 0, 0x00}), true,
         "jump into an instruction", 15},
        {"stack underflow", with(good, {0x01, 0, 1, 0x13, 0x06, 0, 0x00}), true, "stack underflow", 15},
        {"store from an empty stack", with(good, {0x06, 0, 0x00}), true, "stack underflow", 12},
        {"stack overflow",
         [&] {
             Bytes code;
             // 32 literals fill the stack, so the fault is at the 33rd, 32 * 3 bytes after the
             // start of the code.
             for (int i = 0; i < 33; ++i)
                 code.insert(code.end(), {0x01, 0, 1});
             return with(good, code);
         }(),
         true, "stack overflow", 12 + 32 * 3},
        {"paths disagree on the stack", with(good, {0x01, 0, 1, 0x20, 0, 3, 0x01, 0, 2, 0x00}), true,
         "stack depth differs between paths", 21},
        {"input out of range", with(good, {0x02, 1, 0x06, 0, 0x00}), true, "input index out of range", 12},
        {"output out of range", with(good, {0x01, 0, 1, 0x05, 1, 0x00}), true, "output index out of range", 15},
        {"variable out of range", with(good, {0x04, 7, 0x06, 0, 0x00}), true, "variable index out of range", 12},
        {"truncated in the fixed part", {0x51, 0x43, 1, 0}, false, "image truncated", 4},
        {"truncated in a name", {0x51, 0x43, 1, 1, 0, 0, 5, 'a'}, false, "image truncated", 7},
        {"truncated in the values", {0x51, 0x43, 1, 0, 0, 2, 0, 1, 0}, false, "image truncated", 9},
        {"truncated instruction", with(good, {0x01, 0x00}), false, "instruction truncated", 12},
        {"no END before the image ends", runaway, false, "code runs past the end of the image", 4096},
        {"name with a blank", {0x51, 0x43, 1, 1, 0, 0, 2, 'a', ' ', 0x00}, true, "bad symbol name", 6},
        {"name starting with a digit", {0x51, 0x43, 1, 1, 0, 0, 2, '1', 'a', 0x00}, true, "bad symbol name", 6},
        {"empty name", {0x51, 0x43, 1, 1, 0, 0, 0, 0x00}, true, "bad symbol name", 6},
        {"name of 16 characters", longName, true, "bad symbol name", 6},
        {"65 symbols", with({0x51, 0x43, 1, 40, 25, 0}, {0x00}), true, "more than 64 inputs and outputs", 3},
        {"129 variables", with({0x51, 0x43, 1, 0, 0, 129}, {0x00}), true, "more than 128 variables", 5},
    };
}

TEST(CodeImages, TheVerifierRefusesHostileImagesAndSaysWhere)
{
    for (const Hostile &h : hostileImages()) {
        ImageFault fault;
        const auto bytes = padded(h.image);
        // Rows without padding go in at their own length, because zeros behind them would supply
        // the very bytes whose absence is tested.
        const std::optional<VerifiedProgram> program =
            h.padded ? Verifier::verify(bytes, fault) : Verifier::verify(h.image, fault);
        EXPECT_FALSE(program) << h.title;
        EXPECT_EQ(fault.reason, h.reason) << h.title;
        EXPECT_EQ(fault.offset, h.offset) << h.title;
    }
}

TEST(CodeImages, TheDisassemblerGivesTheReasonAndADumpOfTheUsedBytes)
{
    for (const Hostile &h : hostileImages()) {
        const std::string listing = h.padded ? Disassembler::listing(padded(h.image), {}, "\n")
                                             : Disassembler::listing(h.image, {}, "\n");
        const std::string first = listing.substr(0, listing.find('\n'));
        EXPECT_EQ(first, "// cannot disassemble: " + h.reason + " at offset " + std::to_string(h.offset)) << h.title;
        EXPECT_NE(listing.find("\n// 0000  "), std::string::npos) << h.title;
        // The padding is not dumped.
        const size_t used = h.image.size() - static_cast<size_t>(std::find_if(h.image.rbegin(), h.image.rend(),
                                                                              [](uint8_t b) { return b; })
                                                                 - h.image.rbegin());
        // One line for the reason and one for each 16 bytes begun: the long name has 23 used
        // bytes, so 2 rows and 3 lines. The used part ends at the last byte that is not zero, so a
        // closing END is left out along with the padding.
        const size_t lines = static_cast<size_t>(std::count(listing.begin(), listing.end(), '\n'));
        EXPECT_EQ(lines, 1 + (used + 15) / 16) << h.title;
    }
}

TEST(CodeImages, TheDumpShowsEveryUsedByteInRowsOfSixteen)
{
    // 23 bytes in all, so the second row starts at offset 0x10 and has 7. The zeros in the middle
    // must stay, because 0xCD comes after them. The first instruction, at offset 6, is an addition
    // on an empty stack.
    const Bytes image = with({0x51, 0x43, 1, 0, 0, 0}, {0x13, 0x02, 0x13, 0x06, 0x09, 0x00, 0x00, 0xAB, 0x00, 0x00,
                                                        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xCD});
    EXPECT_EQ(Disassembler::listing(padded(image), {}, "\r\n"),
              "// cannot disassemble: stack underflow at offset 6\r\n"
              "// 0000  51 43 01 00 00 00 13 02 13 06 09 00 00 AB 00 00\r\n"
              "// 0010  00 00 00 00 00 00 CD\r\n");
}

TEST(CodeImages, EmptyAndNonCanonicalImages)
{
    // An image of nothing but zeros has no magic either, but it counts as no program at all and
    // gets a plain note instead of a refusal.
    EXPECT_EQ(Disassembler::listing(std::array<uint8_t, 4096>{}, {}, "\n"), "// empty program\n");
    // Verifiable, but no compiler output: two values and one store.
    const Bytes twoValuesImage = with(header(0, 0, 1), {0x01, 0, 1, 0x01, 0, 2, 0x06, 0, 0x06, 0, 0x00});
    // The two stores use up both values, so the stack works out for the verifier. The listing
    // cannot follow: at the first store, at 8 + 3 + 3 = 14, two values are waiting, and an
    // assignment has a place for one.
    const std::string twoValues = Disassembler::listing(padded(twoValuesImage), {}, "\n");
    EXPECT_EQ(twoValues.substr(0, twoValues.find('\n')),
              "// cannot disassemble: store without exactly one value at offset 14");
    // A jump in the middle of a value.
    const std::string jump =
        Disassembler::listing(padded(with(header(0, 0, 1), {0x01, 0, 1, 0x21, 0, 0, 0x06, 0, 0x00})), {}, "\n");
    // The jump has distance 0 and leads to the next instruction. It stands at 8 + 3 = 11, while
    // the value before it still waits for its store, and no expression can contain a jump.
    EXPECT_EQ(jump.substr(0, jump.find('\n')), "// cannot disassemble: unexpected instruction at offset 11");
    // A minus applied to a literal is not the negative literal the compiler makes.
    const std::string negated =
        Disassembler::listing(padded(with(header(0, 0, 1), {0x01, 0, 5, 0x1D, 0x06, 0, 0x00})), {"x"}, "\n");
    // Without the parentheses, -5 would compile to a single literal and the NEG would be lost.
    EXPECT_EQ(negated, "var x;\n\nx = -(5);\n");
    // Verifiable, but its listing would nest deeper than the language allows.
    Bytes minuses = {0x01, 0, 5};
    // 4000 NEGs keep the stack at one value, and with header, literal, store and END the image has
    // 4014 bytes, which fits. As source they would be 4000 nested minus signs where 32 are the
    // limit.
    minuses.insert(minuses.end(), 4000, 0x1D);
    minuses.insert(minuses.end(), {0x06, 0, 0x00});
    const std::string deep = Disassembler::listing(padded(with(header(0, 0, 1), minuses)), {}, "\n");
    EXPECT_EQ(deep.substr(0, deep.find('\n')),
              "// cannot disassemble: the listing does not rebuild the image at offset 0");
}

TEST(CodeImages, NamesFromTheControllerAreUsedWhereTheyCanStand)
{
    const Compilation compiled = ProgramCompiler::compile("input t; var a, b, c, d, e, f; a = b + c + d + e + f + t;");
    ASSERT_TRUE(compiled.succeeded());
    // Too few, not a name, a keyword, a clash with an input, a duplicate.
    const std::string listing = Disassembler::listing(compiled.image, {"set", "2x", "if", "t", "set"}, "\n");
    // Index 0 gets set. 2x, if, t and the second set cannot stand, and a sixth name is not
    // supplied; those five variables become v with their index.
    EXPECT_EQ(listing, "input t;\nvar set, v1, v2, v3, v4, v5;\n\nset = v1 + v2 + v3 + v4 + v5 + t;\n");
}

// Random damage to good images, and random bytes behind a good header: never a crash, and a
// listing that is not refused always compiles back to the image.
TEST(CodeImages, DamagedImagesAreRefusedOrListedFaithfully)
{
    const Compilation good = ProgramCompiler::compile(
        "input t, rh; output heat, mist; var set = 22, band = 2, n;\n"
        "if (t < set - band) heat = 1; else if (t > set) heat = 0;\n"
        "mist = rh < 60 && !heat; n = n + 1 % 3;\n");
    ASSERT_TRUE(good.succeeded());
    // A fixed seed gives the same images on each run, so a failure can be repeated.
    std::mt19937 random(17);
    int listed = 0;
    for (int round = 0; round < 3000; ++round) {
        std::array<uint8_t, 4096> image = padded(good.image);
        if (round % 2 == 0) {
            // round is even here, so round % 4 is 0 or 2 and 1 or 3 bytes are written. They are
            // picked from the used part, so the damage hits the program and not the padding.
            for (int flips = 1 + round % 4; flips > 0; --flips)
                image[random() % good.image.size()] = static_cast<uint8_t>(random());
        } else {
            const size_t length = 20 + random() % 200;
            for (size_t i = 6; i < length; ++i)
                image[i] = static_cast<uint8_t>(random() % 0x24);
            image[3] = image[3] % 4, image[4] = image[4] % 4, image[5] = image[5] % 4;
        }
        ImageFault fault;
        const std::optional<VerifiedProgram> program = Verifier::verify(image, fault);
        const std::string listing = Disassembler::listing(image, {}, "\n");
        // A refusal is an accepted outcome; such a round shows just that both calls came back.
        if (listing.starts_with("// cannot disassemble"))
            continue;
        ++listed;
        // A listing without a verified program would mean that the disassembler accepted what the
        // verifier refused.
        ASSERT_TRUE(program) << listing;
        const Compilation again = ProgramCompiler::compile(listing);
        ASSERT_TRUE(again.succeeded()) << listing;
        // The comparison covers the length of the rebuilt image; what lies behind it in the 4096
        // bytes is not compared.
        EXPECT_TRUE(std::equal(again.image.begin(), again.image.end(), image.begin())) << listing;
    }
    // If each round were refused, the checks at the end of the loop would not have run and the
    // test would pass without showing anything.
    EXPECT_GT(listed, 0);
}

// "r = <expression>;" over inputs a and b.
int16_t evaluate(const std::string &expression, int16_t a, int16_t b)
{
    const Compilation compiled = ProgramCompiler::compile("input a, b; var r; r = " + expression + ";");
    EXPECT_TRUE(compiled.succeeded()) << compiled.message();
    ImageFault fault;
    const std::optional<VerifiedProgram> program = Verifier::verify(compiled.image, fault);
    EXPECT_TRUE(program) << fault.reason;
    // EXPECT_TRUE records a failure but goes on, and ASSERT_TRUE cannot be used in a function that
    // returns a value. Leaving here keeps the empty optional from being dereferenced below.
    if (!program)
        return 0;
    const std::array<int16_t, 2> inputs = {a, b};
    std::array<int16_t, 1> variables = {0};
    // The program has no outputs, so an empty list fits. The scan writes through to the array
    // variables, where r has index 0.
    VirtualMachine::ScanValues values{inputs, {}, variables};
    EXPECT_TRUE(VirtualMachine::scan(*program, values));
    return variables[0];
}

TEST(CodeImages, ArithmeticIsSixteenBitWithErrorsForDivisionByZero)
{
    struct Case {
        const char *expression;
        int16_t a, b;
        int16_t result;
    };
    // Results are reduced to 16 bits: 300 * 300 = 90000, less 65536, is 24464. Division by zero
    // gives -32768 for quotient and remainder alike. Division drops the fraction toward zero, so
    // -7 / 2 is -3 and the remainder -1 takes the sign of the dividend. Comparisons and logical
    // operators give 0 or 1, and a negative number counts as true, as 5 && -1 shows.
    const std::vector<Case> table = {
        {"a / b", 7, 0, -32768},        {"a % b", 7, 0, -32768},      {"a / b", 7, 2, 3},
        {"a / b", -7, 2, -3},           {"a % b", -7, 2, -1},         {"a / b", -32768, -1, -32768},
        {"a % b", -32768, -1, 0},       {"a + b", 32767, 1, -32768},  {"a - b", -32768, 1, 32767},
        {"a * b", 300, 300, 24464},     {"-a", -32768, 0, -32768},    {"a < b", -1, 0, 1},
        {"a <= b", 2, 2, 1},            {"a > b", 2, 2, 0},           {"a >= b", -5, -6, 1},
        {"a == b", 3, 3, 1},            {"a != b", 3, 3, 0},          {"a && b", 5, -1, 1},
        {"a && b", 5, 0, 0},            {"a || b", 0, 0, 0},          {"!a", 0, 0, 1},
        {"!a", 9, 0, 0},                {"a - b - 1", 10, 3, 6},      {"a - (b - 1)", 10, 3, 8},
        {"1 + 2 * 3", 0, 0, 7},         {"65535", 0, 0, -1},          {"0x8000", 0, 0, -32768},
    };
    for (const Case &c : table)
        EXPECT_EQ(evaluate(c.expression, c.a, c.b), c.result) << c.expression << " with " << c.a << ", " << c.b;
}

TEST(CodeImages, AScanStoresOnlyTheOutputsItAssigns)
{
    // heat is assigned on both paths, fan on one, and mist is just read, which gives an output of
    // each kind to tell apart.
    const Compilation compiled = ProgramCompiler::compile(
        "input t; output heat, fan, mist; var set = 20, n;\n"
        "if (t < set) heat = 1; else heat = 0;\n"
        "if (t > set + 5) fan = 1;\n"
        "if (!mist) n = n + 1;\n");
    ASSERT_TRUE(compiled.succeeded()) << compiled.message();
    ImageFault fault;
    const std::optional<VerifiedProgram> program = Verifier::verify(padded(compiled.image), fault);
    ASSERT_TRUE(program) << fault.reason;
    // The verifier was given 4096 bytes; its program is cut down to the used ones.
    EXPECT_EQ(program->image().size(), compiled.image.size());
    // 15 is below set, so heat becomes 1; it is not above 25, so fan is left alone. mist is 0, so
    // n goes up to 1.
    const std::array<int16_t, 1> cold = {15};
    std::array<int16_t, 3> outputs = {0, 0, 0};
    std::array<int16_t, 2> variables = {20, 0};
    VirtualMachine::ScanValues values{cold, outputs, variables};
    ASSERT_TRUE(VirtualMachine::scan(*program, values));
    EXPECT_EQ(outputs, (std::array<int16_t, 3>{1, 0, 0}));
    // Bit 0 stands for the first output in order of declaration, so this is heat alone.
    EXPECT_EQ(values.assignedOutputs, 0b001u);
    EXPECT_EQ(variables[1], 1);
    const std::array<int16_t, 1> hot = {26};
    // mist now reads as true, so n must stay at 1. The -1 itself must come through the scan
    // untouched.
    outputs[2] = -1;
    values = {hot, outputs, variables};
    ASSERT_TRUE(VirtualMachine::scan(*program, values));
    EXPECT_EQ(outputs, (std::array<int16_t, 3>{0, 1, -1}));
    // heat was set to 0 and is marked all the same: the mask tells what was assigned, not what is
    // on.
    EXPECT_EQ(values.assignedOutputs, 0b011u);
    EXPECT_EQ(variables[1], 1);
    // Values that do not fit the program run nothing.
    values = {{}, outputs, variables};
    // The program has one input and the list is empty, so the scan reports false.
    EXPECT_FALSE(VirtualMachine::scan(*program, values));
}

} // namespace
