// The download as the controller sees it: the exact request texts in their order, the rule each
// reply must pass, and the sequence that starts the program only after every write was confirmed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/program/downloadbatch.h"
#include "core/program/downloadreplycheck.h"
#include "core/program/downloadtransport.h"
#include "core/program/programdownload.h"
#include "scriptedcompiler.h"

using namespace vireloom;
using Rule = DownloadBatch::Rule;

namespace {

using Image = std::array<uint8_t, DownloadBatch::kImageBytes>;

// Builds the exact request that writes one page filled with a single byte value. Each number is
// followed by a blank, the last one too, so the text ends in " >" and can be compared with the
// sent request character by character.
std::string page(int number, int byteValue)
{
    std::string text = "<39 " + std::to_string(number) + " ";
    for (int i = 0; i < 256; ++i)
        text += std::to_string(byteValue) + " ";
    return text + ">";
}

// Records what is sent and answers each call from a script; a call beyond the script is unanswered.
class ScriptedTransport : public DownloadTransport {
public:
    // One entry per ExchangeAll call, holding that call's whole batch, so calls.size() counts
    // exchanges and not single requests.
    std::vector<std::vector<std::string>> calls;
    // The function at index n answers each request of the n-th call.
    std::vector<std::function<std::string(const std::string&)>> answers;

    // The batch is recorded before it is decided whether it gets an answer, so an unanswered call
    // still shows up in calls. In that case replies stays as it was passed in.
    bool ExchangeAll(const std::vector<std::string>& requests, std::vector<std::string>& replies) override
    {
        calls.push_back(requests);
        // calls already contains the current batch here. With two answers the third call is the
        // first to fail, and the function for this call sits at calls.size() - 1.
        if (calls.size() > answers.size())
            return false;
        for (const std::string& request : requests)
            replies.push_back(answers[calls.size() - 1](request));
        return true;
    }
};

} // namespace

// The non-negative rows fit result / 256 + 1: 255 still needs one page, 256 needs a second, 4095
// fills sixteen. 4096 gives 17 and is not refused at this level; that refusal is tested on
// ProgramDownload below. A negative result has no page count at all.
TEST(DownloadBatch, PageCountFollowsTheCompilerResult)
{
    const struct {
        int result;
        std::optional<int> pages;
    } rows[] = {{0, 1}, {255, 1}, {256, 2}, {4095, 16}, {4096, 17}, {-1, std::nullopt}};
    for (const auto& row : rows)
        EXPECT_EQ(DownloadBatch::PageCount(row.result), row.pages) << row.result;
}

// Pins the texts, their order and the rule attached to each position. The image has different
// bytes on its two pages, so swapped pages or sums would be noticed.
TEST(DownloadBatch, RequestsGoOutInTheControllersOrder)
{
    Image image{};
    image[0] = 255;
    image[1] = 255;
    image[256] = 7;
    const DownloadBatch batch = DownloadBatch::Build(image, 2, {"T1"});

    std::string firstPage = "<39 0 255 255 ";
    for (int i = 2; i < 256; ++i)
        firstPage += "0 ";
    firstPage += ">";
    std::string secondPage = "<39 1 7 ";
    for (int i = 1; i < 256; ++i)
        secondPage += "0 ";
    secondPage += ">";
    // A name travels as its index, its character codes and a closing 0 after two blanks: T is 84
    // and 1 is 49. The list ends with a request that carries the next free index and no
    // characters, here index 1 after the single name.
    EXPECT_EQ(DownloadBatch::Texts(batch.writePart()),
              (std::vector<std::string>{"<32>", "<33 0 2>", "<32>", firstPage, secondPage, "<32>",
                                        "<44 0 84 49  0>", "<44 1  0>"}));
    EXPECT_EQ(DownloadBatch::Texts(batch.startPart()), (std::vector<std::string>{"<33 1 2>", "<32>"}));
    // 255 + 255 = 510, so a page sum goes beyond one byte and must not be reduced to it.
    EXPECT_EQ(batch.pageSums(), (std::vector<int64_t>{510, 7}));
    // Same positions as the texts above: the three <32> requests at 0, 2 and 5 have three
    // different rules, since the first is asked before the stop, the second after it and the third
    // once the pages are written.
    const std::vector<Rule> rules = {Rule::AnyNumber, Rule::Ok, Rule::StoppedWithPages, Rule::Ok, Rule::Ok,
                                     Rule::PageSums,  Rule::Ok, Rule::Ok};
    for (size_t i = 0; i < rules.size(); ++i)
        EXPECT_EQ(batch.writePart()[i].rule, rules[i]) << i;
    EXPECT_EQ(batch.startPart()[1].rule, Rule::RunningWithPages);
}

// Covers the extremes of the spelling: a page of the largest byte value, an empty list of names
// and a character outside ASCII.
TEST(DownloadBatch, NamesAndPagesAreSpelledByteForByte)
{
    Image full;
    full.fill(255);
    const struct {
        const char* what;
        std::vector<std::string> names;
        // The character C8 is 200, and as a signed byte 200 - 256 = -56.
        std::vector<std::string> nameRequests;
    } rows[] = {
        {"a program without variables still ends the list", {}, {"<44 0  0>"}},
        {"a character above 127 goes out signed", {"\xC8"}, {"<44 0 -56  0>", "<44 1  0>"}},
    };
    for (const auto& row : rows) {
        const DownloadBatch batch = DownloadBatch::Build(full, 1, row.names);
        const auto texts = DownloadBatch::Texts(batch.writePart());
        // With one page, five requests come before the names: <32>, <33>, <32>, the page and <32>.
        // The size is asserted because texts[3] and begin() + 5 below rely on it.
        ASSERT_EQ(texts.size(), 5 + row.nameRequests.size()) << row.what;
        EXPECT_EQ(texts[3], page(0, 255)) << row.what;
        EXPECT_EQ(std::vector<std::string>(texts.begin() + 5, texts.end()), row.nameRequests) << row.what;
        // 256 bytes of 255 add up to 65280.
        EXPECT_EQ(batch.pageSums(), std::vector<int64_t>{65280}) << row.what;
    }
}

namespace {

// Two pages whose sums are 510 and 7, one variable name: the replies of a controller that
// confirmed everything, and one row per way a reply can fail.
struct CheckFixture {
    DownloadBatch batch;
    // Lined up with the write part by index. Sums are hexadecimal, so 1FE stands for 510. The
    // first reply has bit 0 of its flags set, which is accepted there because nothing has been
    // stopped yet.
    std::vector<std::string> write = {"<81 2 1FE 7>", "<OK>", "<0 2 1FE 7>", "<OK>",
                                      "<OK>",         "<0 2 1FE 7>", "<OK>", "<OK>"};
    std::vector<std::string> start = {"<OK>", "<1 2 1FE 7>"};

    CheckFixture()
    {
        Image image{};
        image[0] = 255;
        image[1] = 255;
        image[256] = 7;
        batch = DownloadBatch::Build(image, 2, {"T1"});
    }
};

} // namespace

// Each row spoils a confirming set of replies and lists the indexes that must be reported. A
// missing reply counts at the index it should have had, 7 of 0 to 7, and a surplus one at the
// index after the last, 8. Answering OK throughout fails at 0, 2 and 5, the <32> requests, whose
// rules want numbers.
TEST(DownloadReplyCheck, EachRuleRejectsWhatTheControllerMustNotSay)
{
    enum Part { Write, Start };
    const struct {
        const char* what;
        Part part;
        std::function<void(std::vector<std::string>&)> change;
        std::vector<size_t> failures;
    } rows[] = {
        {"every reply confirms", Write, [](auto&) {}, {}},
        {"every start reply confirms", Start, [](auto&) {}, {}},
        {"no number in the first code options", Write, [](auto& r) { r[0] = "<>"; }, {0}},
        {"the stop answered with a blank after OK", Write, [](auto& r) { r[1] = "<OK> "; }, {1}},
        {"the stop answered in lower case", Write, [](auto& r) { r[1] = "<ok>"; }, {1}},
        {"the program still runs after the stop", Write, [](auto& r) { r[2] = "<1 2 1FE 7>"; }, {2}},
        {"another page count after the stop", Write, [](auto& r) { r[2] = "<0 3 1FE 7>"; }, {2}},
        {"the flags alone after the stop", Write, [](auto& r) { r[2] = "<0>"; }, {2}},
        {"a page refused", Write, [](auto& r) { r[4] = "<ERR>"; }, {4}},
        {"a sum cut to its low byte", Write, [](auto& r) { r[5] = "<0 2 FE 7>"; }, {5}},
        {"a sum missing", Write, [](auto& r) { r[5] = "<0 2 1FE>"; }, {5}},
        {"the end of the names refused", Write, [](auto& r) { r[7] = "<?>"; }, {7}},
        {"a reply missing", Write, [](auto& r) { r.pop_back(); }, {7}},
        {"a reply too many", Write, [](auto& r) { r.push_back("<OK>"); }, {8}},
        {"a controller that says OK to everything", Write, [](auto& r) { r.assign(8, "<OK>"); }, {0, 2, 5}},
        {"the start refused", Start, [](auto& r) { r[0] = "<ERR>"; }, {0}},
        {"not running after the start", Start, [](auto& r) { r[1] = "<80 2 1FE 7>"; }, {1}},
        {"another page count after the start", Start, [](auto& r) { r[1] = "<1 1>"; }, {1}},
    };
    for (const auto& row : rows) {
        // Built anew for each row, because change edits the replies in place.
        CheckFixture fixture;
        std::vector<std::string>& replies = row.part == Write ? fixture.write : fixture.start;
        row.change(replies);
        const auto& part = row.part == Write ? fixture.batch.writePart() : fixture.batch.startPart();
        EXPECT_EQ(DownloadReplyCheck::Failures(fixture.batch, part, replies), row.failures) << row.what;
    }
}

namespace {

// A controller as the download sees it: 33 stops or starts and announces the pages, 39 writes a
// page, 32 tells the flags, the count and the sums in hexadecimal.
class ScriptedController {
public:
    // Makes the controller answer a stop with OK without carrying it out, so that only the next
    // <32> reply gives it away.
    bool ignoreStop = false;

    std::string answer(const std::string& request)
    {
        // Dropping the "<" lets the stream begin with the command number.
        std::istringstream in(request.substr(1));
        int command = 0;
        in >> command;
        if (command == 33) {
            int flags = 0;
            in >> flags >> m_pages;
            // Bit 0 clear means stop. Only that case can be ignored; a start still sets the flags,
            // and the page count has been taken over either way.
            if (!(ignoreStop && (flags & 1) == 0))
                m_flags = flags;
            return "<OK>";
        }
        if (command == 39) {
            int number = 0, value = 0;
            in >> number;
            int64_t sum = 0;
            // The closing ">" is not a number, so it ends the loop after the last byte of the
            // page.
            while (in >> value)
                sum += value;
            // The page number is used as an index unchecked, so it has to stay within 0 to 15.
            m_sums[static_cast<size_t>(number)] = sum;
            return "<OK>";
        }
        if (command == 32) {
            char text[16];
            std::string reply = "<";
            std::snprintf(text, sizeof text, "%X %X", m_flags, m_pages);
            reply += text;
            // One sum per announced page; m_pages must not exceed the 16 entries of m_sums.
            for (int p = 0; p < m_pages; ++p) {
                std::snprintf(text, sizeof text, " %llX", static_cast<unsigned long long>(m_sums[size_t(p)]));
                reply += text;
            }
            return reply + ">";
        }
        // Reached by the name requests, which are confirmed but not stored.
        return "<OK>";
    }

private:
    // Starts out running, so a stop that has no effect is visible in the flags.
    int m_flags = 1;
    int m_pages = 0;
    std::array<int64_t, 16> m_sums{};
};

} // namespace

// Runs the whole download against the scripted controller for results at the page limits. 4095
// still goes out as 16 pages, while 4096 would need 17 and is refused.
TEST(ProgramDownload, PagesOfEveryCompilerResultGoOutOrNothingDoes)
{
    using Outcome = ProgramDownload::Outcome;
    const struct {
        int result;
        Outcome outcome;
        size_t pageRequests;
    } rows[] = {{0, Outcome::Started, 1},   {255, Outcome::Started, 1},     {256, Outcome::Started, 2},
                {4095, Outcome::Started, 16}, {4096, Outcome::TooLong, 0}, {-1, Outcome::NotCompiled, 0}};
    for (const auto& row : rows) {
        test::ScriptedCompiler compiler;
        compiler.emitResult = row.result;
        compiler.fill = 3;
        compiler.message = QStringLiteral("Line 1: not a program");
        const test::CompilerInstalled installed(compiler);
        ScriptedController controller;
        ScriptedTransport transport;
        // Two answers, one for the write batch and one for the start batch. Both refer to the same
        // controller, so the start meets the pages and sums that the writes left behind.
        transport.answers.assign(2, [&controller](const std::string& r) { return controller.answer(r); });

        const ProgramDownload::Result result = ProgramDownload(transport).Run(QStringLiteral("program"), nullptr);
        EXPECT_EQ(result.outcome, row.outcome) << row.result;
        if (row.outcome == Outcome::NotCompiled) {
            EXPECT_EQ(result.compilerMessage, compiler.message);
        }
        // Not even the stop may go out for a program that cannot be sent, so a running program is
        // left alone.
        if (row.pageRequests == 0) {
            EXPECT_TRUE(transport.calls.empty()) << row.result;
            continue;
        }
        ASSERT_EQ(transport.calls.size(), 2u) << row.result;
        const auto& write = transport.calls[0];
        EXPECT_EQ(size_t(std::count_if(write.begin(), write.end(), [](const std::string& t) { return t.starts_with("<39 "); })),
                  row.pageRequests);
        // The stop and the start must announce the same page count as the number of pages written.
        EXPECT_EQ(write[1], "<33 0 " + std::to_string(row.pageRequests) + ">");
        EXPECT_EQ(transport.calls[1].front(), "<33 1 " + std::to_string(row.pageRequests) + ">");
    }
}

// The number of exchanges shows how far a download came: 1 means that the start was never sent, 2
// that it was sent, whatever became of it.
TEST(ProgramDownload, TheStartGoesOutOnlyAfterEveryWriteWasConfirmed)
{
    using Outcome = ProgramDownload::Outcome;
    test::ScriptedCompiler compiler;
    // 300 / 256 + 1 gives two pages.
    compiler.emitResult = 300;
    compiler.fill = 1;
    compiler.variables = {QStringLiteral("setpoint"), QStringLiteral("band")};
    const test::CompilerInstalled installed(compiler);

    const struct {
        const char* what;
        // Runs after the default answers are in place, so a row changes only what it is about.
        // Removing the last answer leaves the start unanswered, clearing them leaves the write
        // unanswered too.
        std::function<void(ScriptedController&, ScriptedTransport&)> arrange;
        Outcome outcome;
        size_t calls;
    } rows[] = {
        {"a confirmed download", [](auto&, auto&) {}, Outcome::Started, 2},
        {"a controller that keeps running", [](ScriptedController& c, auto&) { c.ignoreStop = true; },
         Outcome::WriteRejected, 1},
        {"a controller that says OK to everything",
         [](auto&, ScriptedTransport& t) { t.answers[0] = [](const std::string&) { return std::string("<OK>"); }; },
         Outcome::WriteRejected, 1},
        {"a write left unanswered", [](auto&, ScriptedTransport& t) { t.answers.clear(); }, Outcome::ExchangeFailed, 1},
        {"a start left unanswered", [](auto&, ScriptedTransport& t) { t.answers.pop_back(); }, Outcome::ExchangeFailed,
         2},
        {"a start the controller does not carry out",
         [](auto&, ScriptedTransport& t) { t.answers[1] = [](const std::string& r) {
             // The sums are right, 100 and 2C hexadecimal being 256 + 44 = 300, but bit 0 of the
             // flags is clear: the start was confirmed with OK and the program still does not run.
             return std::string(r == "<32>" ? "<0 2 100 2C>" : "<OK>"); }; },
         Outcome::StartRejected, 2},
    };
    for (const auto& row : rows) {
        ScriptedController controller;
        ScriptedTransport transport;
        transport.answers.assign(2, [&controller](const std::string& r) { return controller.answer(r); });
        row.arrange(controller, transport);
        EXPECT_EQ(ProgramDownload(transport).Run(QStringLiteral("program"), nullptr).outcome, row.outcome) << row.what;
        ASSERT_EQ(transport.calls.size(), row.calls) << row.what;
        const auto& write = transport.calls[0];
        // The names close the write batch: s is 115 and b is 98, and index 2 with no characters
        // ends the list of two.
        EXPECT_EQ(std::vector<std::string>(write.end() - 3, write.end()),
                  (std::vector<std::string>{"<44 0 115 101 116 112 111 105 110 116  0>", "<44 1 98 97 110 100  0>",
                                            "<44 2  0>"}))
            << row.what;
        // No start may hide inside the write batch, whatever the outcome of the row.
        for (const std::string& text : write)
            EXPECT_FALSE(text.starts_with("<33 1")) << row.what;
    }
}
