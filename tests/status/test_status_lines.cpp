/*
 * Checks the text that StatusLineFormatter builds from a controller's status, character by
 * character, in its comma, tab, plain text and HTML styles. A table of cases runs through one
 * parameterised test, each starting from the same sample controller with or without its module and
 * with a chosen alarm and time. Separate tests cover what the table does not reach: HTML escaping,
 * which points get a column, several modules in a line, and how a number is turned into a style.
 * The run time is a fixed moment, so the expected lines do not depend on the PC's clock.
 */
#include <gtest/gtest.h>

#include "core/status/statuslineformatter.h"
#include "shelltestsupport.h"

namespace vireloom {
namespace {

using test::sampleController;
using test::utc;

// A Monday, as the expected lines spell out. It is passed as the last argument of each formatted
// line.
const std::int64_t runTime = utc(2006, 3, 6, 14, 30);

// One row of the table. A time of 0 stands for "now": the line then shows runTime and writes it as
// "March 06, 2006 14:30", whereas a given time has commas after the month and the year. Both lead
// to the same moment here, so the punctuation alone tells the two paths apart.
struct StatusLineCase {
    const char* what;
    StatusStyle style;
    int alarm;
    std::int64_t time;
    bool withModule;
    const char* expected;
};

class StatusLineTest : public ::testing::TestWithParam<StatusLineCase> {};

// The sample controller comes with one module whose two points read 215 and error. Clearing the
// modules leaves the count at (0), and the line then has no value columns.
TEST_P(StatusLineTest, LineIsExact)
{
    const StatusLineCase& c = GetParam();
    ControllerStatus controller = sampleController(QStringLiteral("GH1"), QStringLiteral("10.0.0.5"), c.alarm);
    if (!c.withModule)
        controller.modules.clear();
    EXPECT_EQ(StatusLineFormatter::FormatStatusLine(controller, c.style, c.time, runTime).toStdString(), c.expected);
}

// The alarm is shown for 1 and for 2, so the text does not depend on which non-zero number it is.
// The row's first text becomes part of the test's name, so it has to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    FourStyles, StatusLineTest,
    ::testing::Values(
        StatusLineCase{"comma_no_modules", StatusStyle::CommaSeparated, 0, runTime, false,
                       "(no alarm), Monday, March, 06, 2006, 14:30, GH1, 10.0.0.5, (0)\n"},
        StatusLineCase{"comma_module", StatusStyle::CommaSeparated, 0, runTime, true,
                       "(no alarm), Monday, March, 06, 2006, 14:30, GH1, 10.0.0.5, (1),215,error\n"},
        StatusLineCase{"comma_alarm_now", StatusStyle::CommaSeparated, 1, 0, true,
                       "* ALARM *, Monday, March 06, 2006 14:30, GH1, 10.0.0.5, (1),215,error\n"},
        StatusLineCase{"tab_alarm", StatusStyle::TabSeparated, 1, runTime, true,
                       "* ALARM *\tMonday, March, 06, 2006, 14:30, GH1, 10.0.0.5, (1)\t215\terror\t\n"},
        StatusLineCase{"tab_no_modules", StatusStyle::TabSeparated, 0, runTime, false,
                       "(no alarm)\tMonday, March, 06, 2006, 14:30, GH1, 10.0.0.5, (0)\t\n"},
        StatusLineCase{"plain_alarm_now", StatusStyle::PlainText, 2, 0, true,
                       "* ALARM * Monday, March 06, 2006 14:30, GH1, 10.0.0.5, (1)\n"
                       "           Temp1    215\n"
                       "           Temp2  error\n"
                       "\n\n"},
        StatusLineCase{"plain_no_alarm", StatusStyle::PlainText, 0, runTime, false,
                       "(no alarm) Monday, March, 06, 2006, 14:30, GH1, 10.0.0.5, (0)\n\n"},
        StatusLineCase{"html", StatusStyle::Html, 0, 0, true,
                       "<b><b>(no alarm)</b> Monday, March 06, 2006 14:30, GH1, 10.0.0.5, (1)</b><br><br>"
                       "<table><tr><td>Temp1</td><td>215</td></tr><tr><td>Temp2</td><td>error</td></tr>\n</table><br>"},
        StatusLineCase{"html_alarm", StatusStyle::Html, 1, runTime, false,
                       "<b><b>* ALARM *</b> Monday, March, 06, 2006, 14:30, GH1, 10.0.0.5, (0)</b><br><br><br>"}),
    [](const ::testing::TestParamInfo<StatusLineCase>& row) { return std::string(row.param.what); });

TEST(StatusLine, HtmlEscapesEveryInsertedText)
{
    // Controller name, address and point name each carry characters that HTML would read as
    // markup, so leaving out the escaping of one of them makes a check below fail.
    ControllerStatus controller = sampleController(QStringLiteral("A&B<x>"), QStringLiteral("\"host\""), 0);
    controller.modules[0].variableNames[0] = QStringLiteral("<script>");
    const QString html = StatusLineFormatter::FormatStatusLine(controller, StatusStyle::Html, 0, runTime);
    EXPECT_TRUE(html.contains(QStringLiteral("A&amp;B&lt;x&gt;, &quot;host&quot;, (1)")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td>&lt;script&gt;</td>")));
    EXPECT_FALSE(html.contains(QStringLiteral("<script>")));
    // The other styles carry names unchanged, a '%' included.
    controller.name = QStringLiteral("50%1 & <b>");
    EXPECT_TRUE(StatusLineFormatter::FormatStatusLine(controller, StatusStyle::CommaSeparated, runTime, runTime)
                    .contains(QStringLiteral("50%1 & <b>, \"host\", (1)")));
}

TEST(StatusLine, PointsFollowNamesAndConfiguration)
{
    ModuleStatus module;
    module.variableNames[0] = QStringLiteral("A");
    module.configuration[0] = 1;
    // Only the low 16 bits decide: 32768 is positive as a wider integer but has the same pattern
    // as -32768, and so it is shown as an error.
    module.values[0] = 32768; // low 16 bits 0x8000
    module.variableNames[1] = QStringLiteral("B");
    // All bits but bit 0 are set, so the other bits cannot make a point count as used; its value 7
    // is replaced by "not used".
    module.configuration[1] = 0xFE; // bit 0 clear
    module.values[1] = 7;
    module.configuration[2] = 1; // no name: no column
    module.values[2] = 9;
    // The last of the 16 points is included. Its configuration 3 has bit 1 set besides bit 0 and
    // still counts as used.
    module.variableNames[15] = QStringLiteral("Last");
    module.configuration[15] = 3;
    module.values[15] = -5;
    // Each column ends with its separator, the last one too. Point 2 is in use but has no name and
    // leaves no empty column behind.
    EXPECT_EQ(StatusLineFormatter::FormatValues(module, StatusStyle::CommaSeparated), QStringLiteral("error,not used,-5,"));
    EXPECT_EQ(StatusLineFormatter::FormatValues(module, StatusStyle::TabSeparated), QStringLiteral("error\tnot used\t-5\t"));
}

TEST(StatusLine, CommaStyleJoinsModulesWithSingleCommas)
{
    ControllerStatus controller = sampleController(QStringLiteral("GH1"), QStringLiteral("10.0.0.5"), 0);
    controller.modules.push_back(controller.modules[0]);
    // The comma that ends one module's values must not meet another before the next module, and
    // the finished line has none before its newline.
    EXPECT_EQ(StatusLineFormatter::FormatStatusLine(controller, StatusStyle::CommaSeparated, runTime, runTime),
              QStringLiteral("(no alarm), Monday, March, 06, 2006, 14:30, GH1, 10.0.0.5, (2),215,error,215,error\n"));
}

TEST(StatusLine, StyleArgumentFollowsTheFirstBitSet)
{
    // The lowest set bit wins: 3 is 1 + 2 and gives the style of 1, 6 is 2 + 4 and gives that of
    // 2, 12 is 4 + 8 and gives that of 4. With none of these three bits set, as for 8 and 0, the
    // comma style is taken.
    EXPECT_EQ(statusStyleOf(1), StatusStyle::PlainText);
    EXPECT_EQ(statusStyleOf(3), StatusStyle::PlainText);
    EXPECT_EQ(statusStyleOf(6), StatusStyle::Html);
    EXPECT_EQ(statusStyleOf(12), StatusStyle::TabSeparated);
    EXPECT_EQ(statusStyleOf(8), StatusStyle::CommaSeparated);
    EXPECT_EQ(statusStyleOf(0), StatusStyle::CommaSeparated);
}

} // namespace
} // namespace vireloom
