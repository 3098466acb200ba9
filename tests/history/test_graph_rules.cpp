// The new-graph dialog's rules and the Y-axis format dialog's rules, as tables.

#include <gtest/gtest.h>

#include "core/history/graphvariablerules.h"
#include "core/history/yaxisformat.h"

#include <string>
#include <vector>

using vireloom::GraphOptions;
using vireloom::GraphVariableRules;
using vireloom::YAxisFormat;

namespace {

// Makes the tables' plain literals into QStrings, so that the rows can stay const char*.
QString Q(const char* text)
{
    return QString::fromLatin1(text);
}

} // namespace

TEST(NewGraphRules, LoggedVariablesAreListedAsInputsOrOutputs)
{
    // Only the outputs are passed in. A name missing from this list is shown as an input, whether
    // or not a module carries it.
    const QStringList outputs = {Q("Fan1"), Q("Vent"), Q("Both")};
    struct Case {
        const char* name;
        const char* item;
    };
    const std::vector<Case> cases = {
        {"Fan1", "Fan1  (output)"},
        {"AirTemp", "AirTemp  (input)"},
        {"Both", "Both  (output)"},    // an input elsewhere too: the output wins
        {"Orphan", "Orphan  (input)"}, // carried by no module
        {"fan1", "fan1  (input)"},     // names compare exactly
    };
    for (const Case& c : cases)
        EXPECT_EQ(GraphVariableRules::LoggedItemText(Q(c.name), outputs), Q(c.item)) << c.name;
}

TEST(NewGraphRules, SortedListsIgnoreLetterCase)
{
    const QStringList items = {Q("alpha"), Q("Beta"), Q("delta")};
    struct Case {
        const char* text;
        int position;
        bool held;
    };
    // The position is where the text would be inserted, and an equal item counts as lying before
    // it: "Alpha" gives 1, just after "alpha", and "Charlie" gives 2, between "Beta" and "delta".
    // Holding needs the whole name, so "alph" is not held although it begins an item.
    const std::vector<Case> cases = {
        {"Alpha", 1, true}, {"beta", 2, true}, {"Charlie", 2, false}, {"aardvark", 0, false}, {"zulu", 3, false},
        {"alph", 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GraphVariableRules::SortedPosition(items, Q(c.text)), c.position) << c.text;
        EXPECT_EQ(GraphVariableRules::Holds(items, Q(c.text)), c.held) << c.text;
    }
}

TEST(NewGraphRules, WhatOkAccepts)
{
    struct Case {
        const char* name;
        int graphed;
        const char* problem;
    };
    // The name is checked before the count, so the last row, which breaks both rules, reports the
    // name. An empty problem text means that OK may go ahead; 1 and 16 are the two ends of the
    // accepted counts.
    const std::vector<Case> cases = {
        {"", 3, "Please enter a name for the new graph"},
        {"graph 1", 0, "Please select at least one variable for the new graph"},
        {"graph 1", 1, ""},
        {"graph 1", 16, ""},
        {"graph 1", 17, "Please select at most 16 variables for the new graph"},
        {"", 0, "Please enter a name for the new graph"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GraphVariableRules::OkProblem(Q(c.name), c.graphed), Q(c.problem)) << c.name << " " << c.graphed;
    // Four records are the fewest that will do.
    EXPECT_FALSE(GraphVariableRules::EnoughRecords(3));
    EXPECT_TRUE(GraphVariableRules::EnoughRecords(4));
}

TEST(YAxisFormatRules, EnablingByAutoFilterAndKind)
{
    struct Case {
        bool autoScale, filter;
        int kind;
        YAxisFormat::Enabling enabled;
    };
    // The first flag follows autoScale and the second is its opposite. The third follows filter,
    // and the fourth needs both filter and the smoothing kind, so it is off in the third row
    // although the kind is FilterSmooth.
    const std::vector<Case> cases = {
        {true, true, GraphOptions::FilterSmooth, {true, false, true, true}},
        {true, true, GraphOptions::FilterSpikes, {true, false, true, false}},
        {true, false, GraphOptions::FilterSmooth, {true, false, false, false}},
        {false, true, GraphOptions::FilterSmooth, {false, true, true, true}},
        {false, false, GraphOptions::FilterSpikes, {false, true, false, false}},
    };
    for (const Case& c : cases) {
        YAxisFormat format;
        format.options.autoScale = c.autoScale;
        format.options.filter = c.filter;
        format.options.filterKind = c.kind;
        EXPECT_EQ(format.Enabled(), c.enabled) << c.autoScale << c.filter << c.kind;
    }
}

TEST(YAxisFormatRules, WhichChangesReadTheLogAgain)
{
    // The default options have automatic scaling, outlier rejection and the filter on, with kind
    // and factor 0. Each row below is compared with them.
    const GraphOptions before{};
    struct Case {
        std::string name;
        GraphOptions after;
        YAxisFormat::Apply apply;
    };
    // Refresh is expected where the values or their range must be worked out from the log again,
    // Rescale where what the graph already holds is enough. The factor alone does not decide:
    // under kind 0 a change from 0 to 5 only rescales.
    const std::vector<Case> cases = {
        {"nothing", before, YAxisFormat::Apply::Rescale},
        {"auto off", {false, true, true, 0, 0}, YAxisFormat::Apply::Rescale},
        {"filter off", {true, true, false, 0, 0}, YAxisFormat::Apply::Rescale},
        {"spike factor", {true, true, true, 0, 5}, YAxisFormat::Apply::Rescale},
        {"outliers", {true, false, true, 0, 0}, YAxisFormat::Apply::Refresh},
        {"kind", {true, true, true, 1, 0}, YAxisFormat::Apply::Refresh},
        {"smoothing factor", {true, true, true, 1, 3}, YAxisFormat::Apply::Refresh},
    };
    for (const Case& c : cases)
        EXPECT_EQ(YAxisFormat::ApplyKind(before, c.after), c.apply) << c.name;

    // The table's smoothing row changes the kind together with the factor. Here the kind is 1 on
    // both sides and only the factor moves, from 0 to 4, which shows that the factor by itself is
    // enough for a refresh.
    const GraphOptions smoothing{true, true, true, 1, 0};
    EXPECT_EQ(YAxisFormat::ApplyKind(smoothing, {true, true, true, 1, 4}), YAxisFormat::Apply::Refresh);

    // A manual range needs a minimum below its maximum, so 50 .. 50 is refused and 50 .. 51 taken.
    // Under automatic scaling the two numbers are not used, and even 0 .. 0 passes.
    YAxisFormat manual;
    manual.options.autoScale = false;
    manual.minimum = 50;
    manual.maximum = 50;
    EXPECT_FALSE(manual.RangeUsable());
    manual.maximum = 51;
    EXPECT_TRUE(manual.RangeUsable());
    manual.minimum = manual.maximum = 0;
    manual.options.autoScale = true;
    EXPECT_TRUE(manual.RangeUsable());
}
