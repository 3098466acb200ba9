// The controller's program firmware over loopback: a program downloaded by hand-made requests
// is verified before it starts, scanned once a second, and read back; its peek text parses as
// the PC reads it, across every block junction; the plant makes its outputs matter.
#include "disassembler.h"
#include "fixturenetwork.h"
#include "programcompiler.h"
#include "valuemodel.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace vireloom::sim;
using namespace vireloom::code;
using namespace std::string_literals;
using namespace std::chrono_literals;

namespace {

// The band makes the fan's state depend on its past: on above 250, off below 250 - 20 = 230,
// unchanged between. The declaration order gives the variables their numbers in requests 45 and
// 46: setpoint 0, band 1, scans 2.
const char *const kFanProgram =
    "input t1, rh1;\n"
    "output Fan1, Fan2;\n"
    "var setpoint = 250, band = 20, scans;\n"
    "if (t1 > setpoint) Fan1 = 1;\n"
    "else if (t1 < setpoint - band) Fan1 = 0;\n"
    "Fan2 = rh1 > 300;\n"
    "scans = scans + 1;\n";

// Points of GH1's first module (type 3): 0 Alarm, 1 Fan1, 2 Fan2, 3 t1, 4 t2, 5 rh1.
constexpr int kFan1 = 1;
constexpr int kT1 = 3;

// Removes the closing zero byte so that tests can compare with plain literals. A missing reply
// becomes a readable text, which shows up in the failed comparison instead of throwing.
std::string text(const std::optional<std::string> &reply)
{
    std::string bytes = reply.value_or("(no answer)");
    if (!bytes.empty() && bytes.back() == '\0')
        bytes.pop_back();
    return bytes;
}

// The numbers of a one-group reply, read in \a base.
std::vector<long> numbers(const std::string &reply, int base)
{
    // The first and last characters, the angle brackets, are cut off before the words are read. In
    // base 16 "<80 1 ff>" gives 128, 1 and 255. A word that is no number makes stol throw.
    std::vector<long> result;
    std::istringstream words(reply.substr(1, reply.size() >= 2 ? reply.size() - 2 : 0));
    for (std::string word; words >> word;)
        result.push_back(std::stol(word, nullptr, base));
    return result;
}

// Rounds up: 256 bytes are one page and 257 are two. The image must not be empty, because size() -
// 1 is unsigned and would wrap.
int pagesOf(const std::vector<uint8_t> &image)
{
    return static_cast<int>((image.size() - 1) / 256) + 1;
}

// The sum is not cut to a byte. Bytes past the end of the image count as zero, which agrees with
// the zeros that downloadRequests() fills the last page with.
int pageSum(const std::vector<uint8_t> &image, int page)
{
    const size_t first = static_cast<size_t>(page) * 256;
    int sum = 0;
    for (size_t i = first; i < std::min(image.size(), first + 256); ++i)
        sum += image[i];
    return sum;
}

// The download as the program editor sends it, in order, each request with its reply.
struct Download {
    // The two lists run in parallel: replies[i] answers requests[i].
    std::vector<std::string> requests;
    std::vector<std::string> replies;
};

// The order is state, stop, state, pages, state, names, start, state. The tests find replies by
// these positions: the pages begin at index 3, the state after them is at 3 + pages, and the start
// is second to last.
std::vector<std::string> downloadRequests(const std::vector<uint8_t> &image, const std::vector<std::string> &names)
{
    const int pages = pagesOf(image);
    std::vector<std::string> requests = {"<32>", "<33 0 " + std::to_string(pages) + ">", "<32>"};
    for (int page = 0; page < pages; ++page) {
        // A page request always carries 256 decimal numbers, with zeros after the end of the
        // image.
        std::string request = "<39 " + std::to_string(page) + " ";
        for (size_t i = static_cast<size_t>(page) * 256; i < static_cast<size_t>(page + 1) * 256; ++i)
            request += std::to_string(i < image.size() ? image[i] : 0) + " ";
        requests.push_back(request + ">");
    }
    requests.push_back("<32>");
    // The index runs one past the last name, so an empty name follows: after three names comes
    // "<44 3  0>".
    for (size_t i = 0; i <= names.size(); ++i) {
        std::string request = "<44 " + std::to_string(i) + " ";
        // Characters go as signed numbers, so a byte of 0xE9 is sent as -23. The name ends in a 0:
        // "ab" as the first name gives "<44 0 97 98  0>".
        for (char c : i < names.size() ? names[i] : std::string())
            request += std::to_string(static_cast<signed char>(c)) + " ";
        requests.push_back(request + " 0>");
    }
    requests.push_back("<33 1 " + std::to_string(pages) + ">");
    requests.push_back("<32>");
    return requests;
}

// Sends one request at a time and waits for each reply before the next, as the firmware depends on
// the order. It judges nothing itself; a lost reply still takes its place in the list.
Download download(FixtureNetwork &fixture, const std::vector<uint8_t> &image, const std::vector<std::string> &names)
{
    Download result{downloadRequests(image, names), {}};
    for (const std::string &request : result.requests)
        result.replies.push_back(text(fixture.ask(request)));
    return result;
}

// A failed compilation is recorded as a test failure but does not stop the caller, which goes on
// with whatever image there is.
Compilation compiled(const std::string &source)
{
    Compilation result = ProgramCompiler::compile(source);
    EXPECT_TRUE(result.succeeded()) << result.message();
    return result;
}

// Reads the first module's value straight from the controller's state, so the check adds no
// request to the exchange.
int16_t point(FixtureNetwork &fixture, int number)
{
    return fixture.network().withController(0, [&](ControllerState &s) { return s.modules[0].values[number]; });
}

// Sets the input that the next scan will read. It takes effect in the program only when the clock
// is advanced.
void pin(FixtureNetwork &fixture, int number, int16_t value)
{
    fixture.network().withController(0, [&](ControllerState &s) { s.modules[0].pinValue(number, value); });
}

TEST(Firmware, ADownloadedProgramPassesThePcsChecksAndRuns)
{
    FixtureNetwork fixture;
    const Compilation program = compiled(kFanProgram);
    const int pages = pagesOf(program.image);
    const Download d = download(fixture, program.image, program.variables);
    // The checks the download makes of the replies.
    EXPECT_GE(numbers(d.replies[0], 16).size(), 1u);
    EXPECT_EQ(d.replies[1], "<OK>");
    // A state reply is hexadecimal: flags, number of pages, then one sum for each page. Here the
    // stop has cleared the flags and stored the announced page count.
    EXPECT_EQ(std::vector<long>(numbers(d.replies[2], 16)).at(0), 0);
    EXPECT_EQ(numbers(d.replies[2], 16).at(1), pages);
    for (int p = 0; p < pages; ++p)
        EXPECT_EQ(d.replies[static_cast<size_t>(3 + p)], "<OK>");
    // This state was asked after the last page was written, so it must hold the two leading
    // numbers and one sum per page.
    const std::vector<long> sums = numbers(d.replies[static_cast<size_t>(3 + pages)], 16);
    ASSERT_EQ(sums.size(), static_cast<size_t>(pages + 2));
    for (int p = 0; p < pages; ++p)
        EXPECT_EQ(sums[static_cast<size_t>(2 + p)], pageSum(program.image, p));
    // Covers the replies to the names, the empty one included. The bound leaves out the last two,
    // the start and the final state, which are checked separately.
    for (size_t i = 4 + static_cast<size_t>(pages); i + 2 < d.replies.size(); ++i)
        EXPECT_EQ(d.replies[i], "<OK>") << d.requests[i];
    EXPECT_EQ(d.replies[d.replies.size() - 2], "<OK>");
    const std::vector<long> last = numbers(d.replies.back(), 16);
    EXPECT_EQ(last.at(0) & 1, 1);
    EXPECT_EQ(last.at(1), pages);

    // The output follows the input, with the band; one scan a second of the clock.
    const std::vector<std::pair<int16_t, int16_t>> steps = {{260, -1}, {240, -1}, {251, -1}, {229, 0}, {240, 0},
                                                           {251, -1}};
    // 260 switches on; 240 lies within the band and keeps the fan on; 251 changes nothing; 229 is
    // below 230 and switches off; 240 now keeps it off; 251 switches on again. An output that is
    // on reads as -1, although the program assigns 1.
    for (const auto &[t1, fan] : steps) {
        pin(fixture, kT1, t1);
        fixture.network().advanceClock(1s);
        EXPECT_EQ(point(fixture, kFan1), fan) << "t1 = " << t1;
        // The four characters compared cover the Alarm value 0 and the start of Fan1: a minus sign
        // if it is on.
        EXPECT_EQ(text(fixture.ask("<97 1>")).substr(0, 4), fan ? "<0 -" : "<0 0") << "t1 = " << t1;
    }
    // Six steps of one second and these four make ten scans, which the counter must show exactly.
    // The download itself adds none.
    fixture.network().advanceClock(4s);
    EXPECT_EQ(text(fixture.ask("<45 2>")), "<10>");
    EXPECT_EQ(text(fixture.ask("<47 0>")), "<Program running:\r\ninputs:\r\n t1 = 251\r\n rh1 = 205\r\noutputs:\r\n"
                                           " Fan1 = -1\r\n Fan2 = 0\r\nparameters:\r\n setpoint = 250\r\n band = 20\r\n"
                                           " scans = 10>");
}

TEST(Firmware, AnUploadListsTheProgramThatCompilesBackToTheSameImage)
{
    FixtureNetwork fixture;
    const Compilation program = compiled(kFanProgram);
    download(fixture, program.image, program.variables);
    const std::vector<long> state = numbers(text(fixture.ask("<32>")), 16);
    ASSERT_EQ(state.size(), 3u);
    // Room for 16 pages of 256 bytes; whatever the upload does not fill stays zero.
    std::array<uint8_t, 4096> image{};
    // The page count comes from the state reply, as a PC knows nothing else about the program's
    // size.
    for (long page = 0; page < state[1]; ++page) {
        const std::vector<long> reply = numbers(text(fixture.ask("<38 " + std::to_string(page) + ">")), 16);
        // Three numbers come before the 256 bytes of the page, so the bytes start at index 3.
        ASSERT_EQ(reply.size(), 259u);
        for (size_t i = 0; i < 256; ++i)
            image[static_cast<size_t>(page) * 256 + i] = static_cast<uint8_t>(reply[3 + i]);
    }
    EXPECT_EQ(text(fixture.ask("<42 0>")), "<setpoint><band><scans>");
    const std::string listing = Disassembler::listing(image, {"setpoint", "band", "scans"}, "\r\n");
    const Compilation again = compiled(listing);
    // Comparing images instead of listings lets the text differ in layout, as long as it means the
    // same program.
    EXPECT_EQ(again.image, program.image) << listing;
}

// announcedPages is sent in both the stop and the start request, so it can disagree with the pages
// really written.
struct Spoiled {
    const char *title;
    std::vector<uint8_t> image;
    int announcedPages;
};

// What the firmware must refuse to start: the program stays stopped, its outputs untouched.
TEST(Firmware, OnlyAVerifiedProgramStarts)
{
    const Compilation good = compiled(kFanProgram);
    std::vector<uint8_t> unknownOpcode = good.image;
    unknownOpcode[good.image.size() - 3] = 0x7F;
    // The first statement begins with a jump far past the end.
    std::vector<uint8_t> badJump = good.image;
    // The sum follows the declarations of kFanProgram: 6 bytes in front, then t1, rh1, Fan1 and
    // Fan2 with one byte more than their letters (3, 4, 5, 5), then two bytes for each of three
    // variables. That gives 29, and changing a declaration moves it.
    const size_t codeStart = 6 + 3 + 4 + 5 + 5 + 6;
    badJump[codeStart] = 0x21, badJump[codeStart + 1] = 0x0F, badJump[codeStart + 2] = 0xFF;
    std::vector<uint8_t> noMagic = good.image;
    noMagic[1] = 0;
    // Sixty additions make the image longer than 256 bytes, so that it needs a second page.
    const Compilation large = compiled("var a;\n" + [] {
        std::string s;
        for (int i = 0; i < 60; ++i)
            s += "a = a + 1;\n";
        return s;
    }());
    const std::vector<Spoiled> table = {
        {"unknown opcode", unknownOpcode, 1},
        {"a jump out of the image", badJump, 1},
        {"no magic", noMagic, 1},
        {"a page short", large.image, 1},
        {"no pages", good.image, 0},
    };
    for (const Spoiled &s : table) {
        // Each case begins with a good program running, so the download also has to take that one
        // out of action.
        FixtureNetwork fixture({}, kFanProgram);
        // At 260 the old program would switch Fan1 on at its first scan. Together with the outputs
        // cleared next, this makes a Fan1 of 0 at the end proof that no scan ran.
        pin(fixture, kT1, 260);
        EXPECT_EQ(text(fixture.ask("<84 1 0 0 0 0 0 0 >")), "<OK>");
        std::vector<std::string> requests = downloadRequests(s.image, {"a"});
        // Position 1 is the stop and the second to last is the start; both are replaced by ones
        // with the case's page count.
        requests[1] = "<33 0 " + std::to_string(s.announcedPages) + ">";
        requests[requests.size() - 2] = "<33 1 " + std::to_string(s.announcedPages) + ">";
        for (const std::string &request : requests) {
            // "a page short": only page 0 of a two-page program is written and announced.
            if (request.starts_with("<39 ") && !request.starts_with("<39 0 "))
                continue;
            const std::string reply = text(fixture.ask(request));
            // Only the start must be refused. The replies to the other requests are left open.
            if (request.starts_with("<33 1")) {
                EXPECT_EQ(reply, "<ERR>") << s.title;
            }
        }
        EXPECT_EQ(numbers(text(fixture.ask("<32>")), 16).at(0) & 1, 0) << s.title;
        // Moves the clock only now, after the refused start, so three scans would have been due if
        // the program ran.
        fixture.network().advanceClock(3s);
        EXPECT_EQ(point(fixture, kFan1), 0) << s.title << ": nothing ran";
        EXPECT_EQ(text(fixture.ask("<47 0>")), "<No program loaded:>") << s.title;
        EXPECT_EQ(text(fixture.ask("<33 1>")), "<ERR>") << s.title << ": nor by the switch";
    }
}

TEST(Firmware, TheSwitchStopsAndRunsAndNewPagesStartTheVariablesAfresh)
{
    FixtureNetwork fixture({}, kFanProgram);
    // The value is sent as low byte, then high byte: 44 + 1 * 256 = 300.
    EXPECT_EQ(text(fixture.ask("<46 0 44 1>")), "<OK>");   // setpoint 300
    // 128 is 0x80, so bit 0 is clear and the program stops; the state shows it as "80". 129
    // further down is 0x81, which sets bit 0 and runs it again.
    EXPECT_EQ(text(fixture.ask("<33 128>")), "<OK>");
    EXPECT_EQ(text(fixture.ask("<32>")).substr(0, 5), "<80 1");
    // 320 lies above the changed setpoint of 300, so a running program would switch the fan on.
    pin(fixture, kT1, 320);
    fixture.network().advanceClock(2s);
    EXPECT_EQ(point(fixture, kFan1), 0) << "stopped";
    EXPECT_EQ(text(fixture.ask("<47 0>")).substr(0, 17), "<Program stopped:");
    EXPECT_EQ(text(fixture.ask("<33 129>")), "<OK>");
    fixture.network().advanceClock(1s);
    EXPECT_EQ(point(fixture, kFan1), -1);
    EXPECT_EQ(text(fixture.ask("<45 0>")), "<300>") << "a plain restart keeps the values";
    const Compilation program = compiled(kFanProgram);
    // The same image is loaded again on purpose: only the writing of pages can explain that
    // setpoint returns from 300 to 250.
    download(fixture, program.image, program.variables);
    EXPECT_EQ(text(fixture.ask("<45 0>")), "<250>") << "new pages start from the image's values";
    // Names that would break their peek line, and one missing, are shown by index.
    fixture.ask("<44 0 97 32 98  0>");
    fixture.ask("<44 1 13 10  0>");
    fixture.ask("<44 2  0>");
    // The three names were "a b", a line break and an empty one. v2 is 0 because the clock has not
    // moved since the download, so scans was never counted up.
    EXPECT_TRUE(text(fixture.ask("<47 0>")).ends_with("parameters:\r\n v0 = 250\r\n v1 = 20\r\n v2 = 0>"));
}

// The PC's reading of a peek text: lines at CR or LF, headers end in ":", "parameters:" opens the
// parameter section, a value line is "name value" with blanks and "=" between, one word ends it.
struct PeekReading {
    // Parameters are entered here as well as in their own list, so the size of values is the
    // number of all value lines.
    std::vector<std::pair<std::string, long>> values;
    std::vector<std::pair<std::string, long>> parameters;
    std::vector<std::string> headers;
    bool endedEarly = false;
};

PeekReading read(const std::string &peek)
{
    PeekReading reading;
    bool parameters = false;
    std::vector<std::string> split;
    size_t start = 0;
    while (start < peek.size()) {
        const size_t end = peek.find_first_of("\r\n", start);
        // Breaks next to each other, such as CR and LF, leave nothing between them and are
        // skipped. Hence no line in split is empty, and raw.back() below is allowed.
        if (end != start)
            split.push_back(peek.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    for (const std::string &raw : split) {
        if (raw.back() == ':') {
            reading.headers.push_back(raw.substr(0, raw.find_last_not_of(':') + 1));
            // The whole line must match, so a "parameters:" with a bracket stuck to it counts as a
            // header but does not open the section. Once open, the section stays open.
            parameters = parameters || raw == "parameters:";
            continue;
        }
        const size_t first = raw.find_first_not_of(' ');
        if (first == std::string::npos)
            continue;
        const std::string trimmed = raw.substr(first, raw.find_last_not_of(' ') - first + 1);
        const size_t nameEnd = trimmed.find(' ');
        // Skips blanks and "=" together: " setpoint = 250" gives the name setpoint and a value
        // that starts at 250.
        const size_t valueStart = nameEnd == std::string::npos ? nameEnd : trimmed.find_first_not_of(" =", nameEnd);
        if (valueStart == std::string::npos) {
            reading.endedEarly = true;
            break;
        }
        // strtol stops at the first character that is no digit, so the bracket in "scans = 10>"
        // does no harm.
        const std::pair<std::string, long> value{trimmed.substr(0, nameEnd),
                                                 std::strtol(trimmed.c_str() + valueStart, nullptr, 10)};
        reading.values.push_back(value);
        if (parameters)
            reading.parameters.push_back(value);
    }
    return reading;
}

// Blocks 0 to 3 as the PC asks for them: a reply of 1024 characters or more means more follows.
std::string peekAll(FixtureNetwork &fixture, std::vector<std::string> &blocks)
{
    // Joins the blocks with their brackets, since the reading has to cope with them. The blocks
    // are appended to the caller's list, which must therefore start empty.
    std::string whole;
    for (int block = 0; block < 4; ++block) {
        blocks.push_back(text(fixture.ask("<47 " + std::to_string(block) + ">")));
        whole += blocks.back();
        if (blocks.back().size() < 1024)
            break;
    }
    return whole;
}

// A program of \a symbols inputs and outputs and \a variables variables, with long names.
std::string wideProgram(int symbols, int variables)
{
    // Pads each name with x to 15 characters: "in0" gets twelve. The stem and number must not be
    // longer than that, or the subtraction would wrap.
    auto name = [](const char *stem, int i) {
        std::string n = stem + std::to_string(i);
        return n + std::string(15 - n.size(), 'x');
    };
    std::string source;
    for (int i = 0; i < symbols; ++i)
        source += std::string(i % 2 ? "output " : "input ") + name(i % 2 ? "out" : "in", i) + ";\n";
    // Every third value is close to -32768 and the others are multiples of 97, so the lines differ
    // in length and the block junctions fall at varied places. The largest multiple used, 127 * 97
    // = 12319, still fits 16 bits.
    for (int i = 0; i < variables; ++i)
        source += "var " + name("v", i) + " = " + std::to_string(i % 3 == 0 ? -32768 + i : i * 97) + ";\n";
    return source;
}

TEST(Firmware, ThePeekTextParsesAtEveryBlockJunction)
{
    // The pairs run from a single symbol or variable to 64 symbols and 128 variables, so the text
    // fills one block in some cases and several in others.
    const std::vector<std::pair<int, int>> sizes = {{1, 0}, {0, 1}, {2, 3}, {10, 30}, {20, 45}, {6, 60}, {40, 100},
                                                    {64, 128}};
    for (const auto &[symbols, variables] : sizes) {
        const std::string source = wideProgram(symbols, variables);
        const Compilation program = compiled(source);
        FixtureNetwork fixture({}, source);
        std::vector<std::string> blocks;
        const PeekReading reading = read(peekAll(fixture, blocks));
        const std::string title = std::to_string(symbols) + " symbols, " + std::to_string(variables) + " variables";
        // Without parameters the text ends in its "parameters:" header, closed on a line of its own.
        EXPECT_EQ(reading.endedEarly, variables == 0) << title;
        // Stops the test on a wrong count, because the loop below uses the index on
        // program.variables as well.
        ASSERT_EQ(reading.parameters.size(), static_cast<size_t>(variables)) << title;
        for (size_t i = 0; i < reading.parameters.size(); ++i) {
            const int n = static_cast<int>(i);
            const int value = n % 3 == 0 ? -32768 + n : n * 97;
            // Name and value are compared together, so a line cut in two at a junction shows up as
            // a wrong name or number.
            EXPECT_EQ(reading.parameters[i], std::make_pair(program.variables[i], long{value})) << title;
        }
        EXPECT_EQ(reading.values.size(), static_cast<size_t>(symbols + variables)) << title;
        // Each header appears once, whatever the number of blocks; later blocks do not repeat
        // them.
        EXPECT_EQ(reading.headers, (std::vector<std::string>{"<Program running", "inputs", "outputs", "parameters"}))
            << title;
        for (size_t k = 0; k < blocks.size(); ++k) {
            EXPECT_LE(blocks[k].size(), 2047u) << title;
            EXPECT_EQ(blocks[k].front(), '<') << title;
            EXPECT_EQ(blocks[k].back(), '>') << title;
            // The line break after the opening bracket keeps it away from the next line. At the
            // junction a value then reads like "5><", and its number still parses as 5.
            EXPECT_EQ(blocks[k].substr(0, k > 0 ? 3 : 1), k > 0 ? "<\r\n" : "<") << title;
        }
        // A last block below 1024 characters shows that peekAll() reached the end of the text and
        // was not stopped by its limit of four blocks.
        EXPECT_LT(blocks.back().size(), 1024u) << title;
        EXPECT_GE(blocks.size(), variables >= 100 ? 3u : 1u) << title;
    }
}

TEST(Firmware, TheLaterBlocksComeFromTheTextThatBlockZeroBegan)
{
    const std::string source = wideProgram(4, 128);
    FixtureNetwork fixture({}, source);
    const std::string first = text(fixture.ask("<47 0>"));
    // A shorter block 0 would mean that nothing follows, and the test would have no later blocks
    // to ask for.
    ASSERT_GE(first.size(), 1024u);
    // Every value changes length, then a scan: blocks 1.. still continue the same text.
    for (int p = 0; p < 128; ++p)
        fixture.ask("<46 " + std::to_string(p) + " 5 0>");
    // The scan gives the controller an occasion to rebuild its text, which it must not take.
    fixture.network().advanceClock(1s);
    std::string whole = first;
    for (int block = 1; block < 4; ++block)
        whole += text(fixture.ask("<47 " + std::to_string(block) + ">"));
    const PeekReading before = read(whole);
    ASSERT_EQ(before.parameters.size(), 128u);
    // 127 leaves a remainder of 1 when divided by 3, so its first value was 127 * 97. Seeing it
    // here, and not the 5 just written, shows that the blocks belong to the old text.
    EXPECT_EQ(before.parameters[127].second, 127 * 97);
    std::vector<std::string> blocks;
    // Asking block 0 again begins a new text. This has to come after the old blocks are read, as
    // it replaces them.
    const PeekReading after = read(peekAll(fixture, blocks));
    ASSERT_EQ(after.parameters.size(), 128u);
    EXPECT_EQ(after.parameters[127].second, 5);
    EXPECT_EQ(text(fixture.ask("<47 3>")), "< >") << "past the end: not \"<>\", which means not ready";
}

TEST(Firmware, KnobsOfTheProgramCommands)
{
    FixtureNetwork fixture({}, kFanProgram);
    const std::string state = text(fixture.ask("<32>"));
    const std::vector<long> sums = numbers(state, 16);
    // The knob keeps only the low byte of a sum, so the first sum has to exceed 0xFF for the
    // spoiled reply to differ at all.
    ASSERT_GT(sums.at(2), 0xFF);

    Faults faults;
    faults.command = 32;
    faults.corruptPageSum = 1;
    fixture.network().setFaults(0, faults);
    EXPECT_EQ(numbers(text(fixture.ask("<32>")), 16).at(2), sums[2] & 0xFF);
    EXPECT_EQ(text(fixture.ask("<32>")), state) << "for one reply only";

    faults = {};
    faults.command = 33;
    // The first stop is acknowledged but not carried out: the flags still read 1. The second one
    // uses no fault and brings them to 0.
    faults.ignoreStop = 1;
    fixture.network().setFaults(0, faults);
    EXPECT_EQ(text(fixture.ask("<33 0 1>")), "<OK>");
    EXPECT_EQ(numbers(text(fixture.ask("<32>")), 16).at(0), 1) << "still running";
    EXPECT_EQ(text(fixture.ask("<33 0 1>")), "<OK>");
    EXPECT_EQ(numbers(text(fixture.ask("<32>")), 16).at(0), 0);

    // A correct page reply has 259 numbers. The first pass keeps 258 of them and the second adds
    // one to make 260; the ask after each must give 259 again.
    for (const auto &[shorter, count] : {std::pair{true, 258u}, std::pair{false, 260u}}) {
        faults = {};
        faults.command = 38;
        (shorter ? faults.shortReply : faults.longReply) = 1;
        (shorter ? faults.shortKeep : faults.longAdd) = shorter ? 258 : 1;
        fixture.network().setFaults(0, faults);
        EXPECT_EQ(numbers(text(fixture.ask("<38 0>")), 16).size(), count);
        EXPECT_EQ(numbers(text(fixture.ask("<38 0>")), 16).size(), 259u);
    }

    // With no command set and no limit to the count, every request gets "<OK>", including those
    // that should return data.
    faults = {};
    faults.replace = Faults::kAlways;
    faults.replacement = "<OK>";
    fixture.network().setFaults(0, faults);
    for (const char *request : {"<32>", "<38 0>", "<42 0>", "<45 0>", "<47 0>"})
        EXPECT_EQ(text(fixture.ask(request)), "<OK>") << request;
}

// With the knob, "parameters:" opens block 1 and reads "<parameters:" after the junction: the
// PC does not see the parameter section.
TEST(Firmware, TheParametersHeaderCanBeForcedToABlockStart)
{
    FixtureNetwork fixture({}, kFanProgram);
    Faults faults;
    faults.parametersAtBlockStart = true;
    fixture.network().setFaults(0, faults);
    std::vector<std::string> blocks;
    const PeekReading reading = read(peekAll(fixture, blocks));
    ASSERT_EQ(blocks.size(), 2u);
    // Block 0 must reach exactly 1024 characters, since peekAll() asks for block 1 only from that
    // length on.
    EXPECT_EQ(blocks[0].size(), 1024u);
    EXPECT_TRUE(blocks[0].ends_with("\r\n>"));
    EXPECT_TRUE(blocks[1].starts_with("<parameters:\r\n setpoint = 250"));
    EXPECT_TRUE(reading.parameters.empty());
    // Two inputs, two outputs and three variables: the values are still read, but none of them
    // counts as a parameter.
    EXPECT_EQ(reading.values.size(), 7u);
}

TEST(Firmware, ThePlantWarmsAnInputWhileItsOutputIsOnAndLetsItDriftBack)
{
    NetworkDescription description;
    ControllerDescription house;
    house.name = "GH";
    ModuleDescription climate;
    climate.type = 1;
    climate.name = "Climate1";
    climate.pointNames = {"Horn", "Heater", "Mist", "AirTemp"};
    house.modules = {climate};
    house.programSource = "output Heater; var on = 1; Heater = on;";
    house.plant = {{"AirTemp", "Heater", 5, 0}};
    description.controllers = {house};
    NetworkOptions options;
    // The clock stands still except for advanceClock(), which makes the number of scans below
    // exact.
    options.stoppedClock = FixtureNetwork::startTime();
    Network network(description, options);
    // Subtracts what the value model gives for the same moment, so only the warming caused by the
    // plant remains. Index 3 is AirTemp in pointNames.
    auto warming = [&] {
        return network.withController(0, [&](ControllerState &s) {
            const ModuleState &m = s.modules[0];
            return m.values[3] - ValueModel::reading(m, 3, s.wallTime(network.clock()));
        });
    };
    // The first scan switches the heater on; the plant feels it from the next one.
    network.advanceClock(21s);
    // Of the 21 scans the first only switches the heater on; the other 20 add 5 tenths each, which
    // makes 10.
    EXPECT_EQ(warming(), 10);
    network.advanceClock(60s);
    // Without a bound, 80 effective scans would have reached 40.
    EXPECT_EQ(warming(), 15) << "bounded";
    // Parameter 0 is the variable "on", so the next scan switches the heater off and the input
    // begins to cool.
    network.withController(0, [](ControllerState &s) { s.parameters[0] = 0; });
    network.advanceClock(10s);
    const int cooling = warming();
    EXPECT_LT(cooling, 15);
    // Ten seconds take away some of the warmth but not all of it: the input drifts back and does
    // not jump.
    EXPECT_GT(cooling, 0);
    network.advanceClock(120s);
    EXPECT_EQ(warming(), 0);
}

TEST(Firmware, TheDemoHousesRunProgramsBoundToTheirModules)
{
    NetworkOptions options;
    options.stoppedClock = FixtureNetwork::startTime();
    Network network(NetworkDescription::demo(), options);
    network.advanceClock(90s);
    for (int c = 0; c < network.controllerCount(); ++c) {
        network.withController(c, [&](ControllerState &s) {
            // Inside the lambda an ASSERT leaves only the lambda. It protects the use of loaded
            // below, while the loop goes on to the next house.
            ASSERT_TRUE(s.runtime.loaded) << s.name;
            EXPECT_EQ(s.programFlags & 1, 1) << s.name;
            const ImageHeader &header = s.runtime.loaded->header();
            EXPECT_EQ(s.programNames.size(), header.variableCount()) << s.name;
            // Check program's rule: every symbol names exactly one module point.
            for (const auto *symbols : {&header.inputs, &header.outputs}) {
                for (const std::string &symbol : *symbols) {
                    // Counts over all modules of the house: 0 would mean that the symbol is bound
                    // to nothing, and 2 that it is ambiguous.
                    int definitions = 0;
                    for (const ModuleState &m : s.modules)
                        definitions += static_cast<int>(std::count(m.names.begin(), m.names.end(), symbol));
                    EXPECT_EQ(definitions, 1) << s.name << ": " << symbol;
                }
            }
            EXPECT_FALSE(s.plant.empty()) << s.name;
        });
    }
    // Propagation heats below 20 and stops above 22.
    network.withController(0, [](ControllerState &s) {
        // Both points have index 3, but in different modules. From 20 to 22 nothing is checked,
        // because there the heater keeps its earlier state and either value is right.
        const int16_t airTemp = s.modules[0].values[3];
        const int16_t heater = s.modules[1].values[3];
        if (airTemp < 20) {
            EXPECT_EQ(heater, -1) << airTemp;
        } else if (airTemp > 22) {
            EXPECT_EQ(heater, 0) << airTemp;
        }
    });
}

} // namespace
