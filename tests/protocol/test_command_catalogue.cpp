/*
 * Checks the controller's text protocol in both directions without a socket: ControllerRequests
 * turns values into request strings, and ControllerReplies turns reply strings into values. The
 * requests are compared character by character, so even the space before a closing bracket counts.
 * The reply tests look at number counts, ranges, number bases and the marker replies. Two helpers
 * build long input: codePage for the request that carries 256 values, numbersReply for parsers
 * that insist on a count.
 */
#include "core/protocol/controllerreplies.h"
#include "core/protocol/controllerrequests.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace vireloom;
using R = ControllerRequests;

namespace {

// Gives each byte the value of its own index, so a shifted or reversed page shows at once in the
// start "0 1 2 3" and the end "254 255" of the request.
std::array<uint8_t, 256> codePage()
{
    std::array<uint8_t, 256> bytes{};
    std::iota(bytes.begin(), bytes.end(), uint8_t{0});
    return bytes;
}

// Joins copies of one number with single spaces, so a count of 3 gives "<1 1 1>". Callers that
// need special leading numbers cut the opening bracket off with substr(1) and put their own start
// before the rest.
std::string numbersReply(int count, const char* number = "1")
{
    std::string reply = "<";
    for (int i = 0; i < count; ++i)
        reply += (i ? " " : "") + std::string(number);
    return reply + ">";
}

} // namespace

TEST(CommandCatalogue, RequestsAreByteExact)
{
    // The 29 values not listed are zero, and the request must still carry them.
    const std::array<uint8_t, 32> config{1, 0, 3};
    // Each output goes out as high byte, then low byte: -1 becomes "255 255" and 0x8001 becomes
    // "128 1".
    const int outputs[] = {0, -1, 0x8001};
    const std::string page = R::writeCodePage(1, codePage());
    // Byte order differs between requests: 300 is sent as "1 44" by writeLogOptions but as "44 1"
    // by writeParameter. switchProgram keeps the low eight bits and replaces bit 0, so 0x181 with
    // false gives 128. writeLogInterval keeps the high bit of 0x85 and puts in the new index,
    // giving 134. Name characters go out as signed numbers, so 0xC8 becomes -56.
    const struct {
        std::string built;
        std::string expected;
    } cases[] = {
        {R::identify(), "<1>"},
        {R::readEepromPage(0), "<5 0>"},
        {R::readClock(), "<8>"},
        {R::writeClock({2006, 4, 2, 1, 14, 5, 9}), "<9 6 4 2 1 14 5 9 >"},
        {R::writeClock({2024, 3, 5, 3, 14, 7, 9}), "<9 24 3 5 3 14 7 9 >"},
        {R::readIdentity(), "<16>"},
        {R::readInformation(), "<17>"},
        {R::readModuleList3(), "<18>"},
        {R::synchronizeModules(), "<19>"},
        {R::readModuleList12(), "<20>"},
        {R::readAlarmState(), "<24 1>"},
        {R::readCodeOptions(), "<32>"},
        {R::switchProgram(0x80, true), "<33 129>"},
        {R::switchProgram(0x181, false), "<33 128>"},
        {R::writeCodeOptions(0, 4), "<33 0 4>"},
        {R::writeCodeOptions(1, 4), "<33 1 4>"},
        {R::readLogOptions(), "<34>"},
        {*R::writeLogInterval(0x85, 6), "<35 134>"},
        {*R::writeLogInterval(0x83, 5), "<35 133>"},
        {R::writeLogOptions(0x83, 0), "<35 131 0 0>"},
        {R::writeLogOptions(0x83, 300), "<35 131 1 44>"},
        {R::resetLog(), "<36>"},
        {R::logNow(), "<37>"},
        {R::readCodePage(2), "<38 2>"},
        {page.substr(0, 14), "<39 1 0 1 2 3 "},
        {page.substr(page.size() - 10), " 254 255 >"},
        {R::readLogVariableName(3), "<40 3>"},
        {R::writeLogVariableName(2, "AB"), "<41 2 65 66 0>"},
        {R::writeLogVariableName(2, ""), "<41 2 0>"},
        {R::writeLogVariableName(0, "\xC8"), "<41 0 -56 0>"},
        {R::readParameterBlock(1), "<42 1>"},
        {R::writeProgramVariableName(0, "AB"), "<44 0 65 66  0>"},
        {R::writeProgramVariableName(3, ""), "<44 3  0>"},
        {R::readParameter(7), "<45 7>"},
        {R::writeParameter(3, 300), "<46 3 44 1>"},
        {R::writeParameter(3, -1), "<46 3 255 255>"},
        {R::peek(0), "<47 0>"},
        {R::resetModule(4, false), "<64 4>"},
        {R::resetModule(4, true), "<65 4>"},
        {R::readModuleConfig(4), "<72 4>"},
        {R::writeModuleConfig(4, config).substr(0, 13), "<73 4 1 0 3 0"},
        {R::writeModuleName(4, "Ab"), "<74 4 65 98 0 >"},
        {R::writeModuleName(4, ""), "<74 4 0 >"},
        {R::writeModuleVariableName(4, 2, "Fan_1"), "<76 4 2 70 97 110 95 49 0>"},
        {R::writeModuleVariableName(4, 2, ""), "<76 4 2 0>"},
        {R::readModuleVariableNames(4), "<79 4>"},
        {R::refreshIo(), "<80>"},
        {R::readModuleIo(4), "<83 4>"},
        {R::writeModuleOutputs(4, outputs), "<84 4 0 0 255 255 128 1 >"},
        {R::readModuleConfigCompact(4), "<96 4>"},
        {R::readModuleIoCompact(4), "<97 4>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.built, c.expected);
    // One space follows the command number, one the page index and one each of the 256 values.
    EXPECT_EQ(std::count(page.begin(), page.end(), ' '), 2 + 256);
    // All 32 values here are single digits, each followed by a space, and the closing bracket adds
    // the last character: 6 + 6 + 58 + 1 = 71.
    EXPECT_EQ(R::writeModuleConfig(4, config).size(), std::string("<73 4 ").size() + 3 * 2 + 29 * 2 + 1);
}

TEST(CommandCatalogue, UnchangedLogIntervalSendsNothing)
{
    // The low bits of 0x85 already hold index 5, so there is no request to send. Callers must test
    // the optional before they use it.
    EXPECT_FALSE(R::writeLogInterval(0x85, 5).has_value());
}

TEST(CommandCatalogue, ClockReplyNeedsExactlySevenNumbersAndIsClamped)
{
    const auto clock = ControllerReplies::parseClock("<2006 4 2 1 14 5 9>");
    ASSERT_TRUE(clock);
    EXPECT_EQ(clock->year, 2006);
    EXPECT_EQ(clock->month, 4);
    EXPECT_EQ(clock->day, 2);
    EXPECT_EQ(clock->hour, 14);
    EXPECT_EQ(clock->minute, 5);
    EXPECT_EQ(clock->second, 9);
    EXPECT_FALSE(ControllerReplies::parseClock("<2006 4 2 1 14 5>"));
    EXPECT_FALSE(ControllerReplies::parseClock("<2006 4 2 1 14 5 9 0>"));

    // With seven numbers present, values out of range are pulled to the nearest limit instead of
    // refusing the reply: month 13 becomes 12, day 0 becomes 1.
    const auto clamped = ControllerReplies::parseClock("<2006 13 0 1 24 60 99>");
    ASSERT_TRUE(clamped);
    EXPECT_EQ(clamped->month, 12);
    EXPECT_EQ(clamped->day, 1);
    EXPECT_EQ(clamped->hour, 23);
    EXPECT_EQ(clamped->minute, 59);
    EXPECT_EQ(clamped->second, 59);
}

TEST(CommandCatalogue, SingleNumberRepliesWithoutDigitsAreNoReading)
{
    // Both 0 and -1 are real readings, so no integer is free to mean "no number"; that is why the
    // result is an optional.
    const struct {
        const char* reply;
        std::optional<int> value;
    } cases[] = {
        {"<0>", 0}, {"<3>", 3}, {"<-1>", -1}, {"< 12>", 12}, {"<OK>", std::nullopt},
        {"< ! >", std::nullopt}, {"<>", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ControllerReplies::parseSingleNumber(c.reply), c.value) << c.reply;
}

TEST(CommandCatalogue, HexadecimalRepliesOfProgramAndLog)
{
    // Numbers are hexadecimal without a prefix and in either letter case.
    const auto program = ControllerReplies::parseCodeOptions("<1 2 1FE 3a0>");
    ASSERT_TRUE(program);
    EXPECT_EQ(program->flags, 1);
    EXPECT_EQ(program->pageCount, 2);
    EXPECT_EQ(program->pageSums, (std::vector<int64_t>{0x1FE, 0x3A0}));
    EXPECT_FALSE(ControllerReplies::parseCodeOptions("<1>"));
    // "11" is read as 17, and the reply is accepted although no page sums follow the count.
    EXPECT_EQ(ControllerReplies::parseCodeOptions("<0 11>")->pageCount, 17);

    const LogOptions log = ControllerReplies::parseLogOptions("<85 2 400 10000 41B>");
    EXPECT_EQ(log.numbersRead, 5);
    EXPECT_EQ(log.intervalIndex(), 5);
    EXPECT_TRUE(log.wrapped());
    EXPECT_EQ(log.variableCount, 2);
    EXPECT_EQ(log.recordSize(), 9);
    EXPECT_EQ(log.startAddress, 0x400);
    EXPECT_EQ(log.endAddress, 0x10000);
    EXPECT_EQ(log.writeAddress, 0x41B);
    // This parser returns a plain LogOptions even for a reply without numbers, so callers must
    // look at numbersRead before they use the other fields.
    EXPECT_EQ(ControllerReplies::parseLogOptions("<OK>").numbersRead, 0);

    // A page reply holds 3 leading numbers and 256 bytes, 259 in all; one fewer or one more is
    // refused.
    const struct {
        int count;
        bool good;
    } pages[] = {{258, false}, {259, true}, {260, false}};
    for (const auto& c : pages) {
        const auto page = ControllerReplies::parseCodePage(numbersReply(c.count, "FF"));
        EXPECT_EQ(page.has_value(), c.good) << c.count;
    }
    // The body uses single digits because they read the same in decimal and hexadecimal. Byte 255
    // is therefore 255 % 10 = 5, and a 0 in the first byte shows that the three leading numbers
    // were skipped.
    std::string reply = "<0 100 7F80";
    for (int i = 0; i < 256; ++i)
        reply += " " + std::to_string(i % 10);
    const auto page = ControllerReplies::parseCodePage(reply + ">");
    ASSERT_TRUE(page);
    EXPECT_EQ((*page)[0], 0);
    EXPECT_EQ((*page)[255], 5);
}

TEST(CommandCatalogue, CompactModuleReadsNeedTheirFullCount)
{
    EXPECT_FALSE(ControllerReplies::parseModuleConfigCompact(numbersReply(31)));
    // Text after the 32nd number is ignored, whereas a missing number refuses the whole reply.
    const auto longer = ControllerReplies::parseModuleConfigCompact(numbersReply(32, "7") + "<9>");
    ASSERT_TRUE(longer);
    EXPECT_EQ((*longer)[31], 7);
    // Two numbers and the 30 that follow make the full 32. Values are cut to a byte, so 256 is
    // stored as 0 and -1 as 255.
    const auto wrapped = ControllerReplies::parseModuleConfigCompact("<256 -1 " + numbersReply(30).substr(1));
    ASSERT_TRUE(wrapped);
    EXPECT_EQ((*wrapped)[0], 0);
    EXPECT_EQ((*wrapped)[1], 255);

    EXPECT_FALSE(ControllerReplies::parseModuleIoCompact(numbersReply(15)));
    // A line break separates numbers just as a space does. These values are not cut to 16 bits, so
    // 32768 stays positive.
    const auto values = ControllerReplies::parseModuleIoCompact("<32768 -5\r\n" + numbersReply(15).substr(1));
    ASSERT_TRUE(values);
    EXPECT_EQ((*values)[0], 32768);
    EXPECT_EQ((*values)[1], -5);
}

TEST(CommandCatalogue, NameReplies)
{
    // Names read before the error marker are kept, and the marker counts with or without spaces.
    // An empty "<>" stays in the list as an empty name, so the names after it keep their
    // positions.
    const struct {
        const char* reply;
        std::vector<std::string> names;
        bool error;
    } moduleNames[] = {
        {"<Temp><!>", {"Temp"}, true},
        {"< ! >", {}, true},
        {"<Alarm><Fan1><><Temp1>", {"Alarm", "Fan1", "", "Temp1"}, false},
        {"<Alarm>\r\n<Fan1>\r\n", {"Alarm", "Fan1"}, false},
    };
    for (const auto& c : moduleNames) {
        const ModuleVariableNames parsed = ControllerReplies::parseModuleVariableNames(c.reply);
        EXPECT_EQ(parsed.names, c.names) << c.reply;
        EXPECT_EQ(parsed.moduleError, c.error) << c.reply;
    }
    std::string seventeen;
    for (int i = 0; i < 17; ++i)
        seventeen += "<n" + std::to_string(i) + ">";
    // Reading stops at 16 names, whatever follows.
    EXPECT_EQ(ControllerReplies::parseModuleVariableNames(seventeen).names.size(), 16u);

    EXPECT_EQ(ControllerReplies::parseLogVariableName("<t1>"), "t1");
    EXPECT_EQ(ControllerReplies::parseLogVariableName("< ! >"), "");

    EXPECT_EQ(ControllerReplies::parseParameterBlock("<setpoint><band> <t1>"),
              (std::vector<std::string>{"setpoint", "band", "t1"}));
    EXPECT_EQ(ControllerReplies::parseParameterBlock("<a>\r\n<b>\r\n"), (std::vector<std::string>{"a", "b"}));
    // A name that begins with a control character ends the list, so "b" is not reached.
    EXPECT_EQ(ControllerReplies::parseParameterBlock("<a><\x01junk><b>"), (std::vector<std::string>{"a"}));
    // Here "<>" yields no name at all, unlike in the module variable list above.
    EXPECT_TRUE(ControllerReplies::parseParameterBlock("<>").empty());
}

TEST(CommandCatalogue, Markers)
{
    EXPECT_TRUE(ControllerReplies::isOk("<OK>"));
    // The match is exact: even a trailing space makes the reply something else.
    EXPECT_FALSE(ControllerReplies::isOk("<OK> "));
    EXPECT_TRUE(ControllerReplies::isModuleNotReady("< ! >"));
    EXPECT_TRUE(ControllerReplies::isNothingReady("<>"));
    EXPECT_FALSE(ControllerReplies::isCompleteLogPage(1023));
    EXPECT_TRUE(ControllerReplies::isCompleteLogPage(1024));
}
