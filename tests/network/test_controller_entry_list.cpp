// The controller list window's working list: its order and the one rule every road adds by.
#include <gtest/gtest.h>

#include "core/network/controllerentrylist.h"

#include <QStringList>

using vireloom::ControllerEntryList;

namespace {

// Lists are filled through add(), the method under test, so a starting list obeys the same rule as
// the text then offered to it. add() gives 0 or more for a new entry and a negative number for a
// refusal; the tests check this beside the count and the order of entries(). A text is measured
// against a listed entry as a whole and against its name, letter case ignored, and the order
// ignores case too.
ControllerEntryList listOf(const QStringList& entries)
{
    ControllerEntryList list;
    for (const QString& entry : entries)
        list.add(entry);
    return list;
}

struct RuleCase {
    const char* what;
    QStringList listed;
    QString text;
    bool added;
};

} // namespace

TEST(ControllerEntryList, AddingRule)
{
    const QStringList gh1 = {QStringLiteral("GH1 (10.0.0.5)")};
    const RuleCase cases[] = {
        {"a new controller", gh1, QStringLiteral("GH2 (10.0.0.6)"), true},
        {"the same entry", gh1, QStringLiteral("GH1 (10.0.0.5)"), false},
        {"the same entry in other letter case", gh1, QStringLiteral("gh1 (10.0.0.5)"), false},
        {"only the name of a listed entry", gh1, QStringLiteral("GH1"), false},
        {"an address that merely starts like a listed one", gh1, QStringLiteral("GH1 (10.0.0.51)"), true},
        {"a name that merely starts like a listed one", gh1, QStringLiteral("GH"), true},
        {"a bare address beside a longer one", {QStringLiteral("10.0.0.55")}, QStringLiteral("10.0.0.5"), true},
        {"a bare address listed as it is", {QStringLiteral("10.0.0.5")}, QStringLiteral("10.0.0.5"), false},
        {"a bare address beside its entry written without a blank", {QStringLiteral("10.0.0.5(x)")},
         QStringLiteral("10.0.0.5"), false},
        {"an empty text into an empty list", {}, QString(), false},
        {"a blank text into an empty list", {}, QStringLiteral("  \t "), false},
        {"an empty text beside entries", gh1, QString(), false},
    };
    for (const RuleCase& c : cases) {
        ControllerEntryList list = listOf(c.listed);
        const int before = list.count();
        EXPECT_EQ(list.add(c.text) >= 0, c.added) << c.what;
        EXPECT_EQ(list.count(), before + (c.added ? 1 : 0)) << c.what;
    }
}

TEST(ControllerEntryList, KeepsAlphabeticalOrderCaseIgnoredWhateverTheOrderOfAdding)
{
    // The GH pair tells the orders apart: with case counted GH10 would precede gh1, but with case
    // ignored the blank after gh1 sorts before the 0 of GH10.
    const ControllerEntryList list = listOf({QStringLiteral("north (10.0.0.3)"), QStringLiteral("Alpha (10.0.0.9)"),
                                             QStringLiteral("GH10 (10.0.0.10)"), QStringLiteral("gh1 (10.0.0.1)"),
                                             QStringLiteral("Beta (10.0.0.2)")});
    EXPECT_EQ(list.entries(),
              (QStringList{QStringLiteral("Alpha (10.0.0.9)"), QStringLiteral("Beta (10.0.0.2)"),
                           QStringLiteral("gh1 (10.0.0.1)"), QStringLiteral("GH10 (10.0.0.10)"),
                           QStringLiteral("north (10.0.0.3)")}));
}

// Entries that begin with the text may lie anywhere among many; the rule must still see each.
TEST(ControllerEntryList, SeesAListedNameAmongManyThatShareItsStart)
{
    ControllerEntryList list;
    for (int i = 0; i < 200; ++i)
        list.add(QStringLiteral("GH%1 (10.0.%2.%3)").arg(i).arg(i / 200).arg(i % 200 + 1));
    EXPECT_LT(list.add(QStringLiteral("gh150")), 0);
    // GH7 must be told from GH70 to GH79, which begin with it too.
    EXPECT_LT(list.add(QStringLiteral("GH7")), 0);
    EXPECT_GE(list.add(QStringLiteral("GH1000 (10.0.9.9)")), 0);
    // The last in order is GH99, not the GH1000 just added, which lies near GH100.
    list.removeAt(list.count() - 1);
    EXPECT_EQ(list.count(), 200);
    EXPECT_TRUE(std::is_sorted(list.entries().begin(), list.entries().end(), ControllerEntryList::before));
}
