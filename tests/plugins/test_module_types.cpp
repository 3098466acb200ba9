// The seven type descriptions against the tables of the module types, and the name and code
// entry points of the built plug-ins against the same tables.
#include "moduletype.h"
#include "moduletype1.h"
#include "moduletype2.h"
#include "moduletype3.h"
#include "moduletype4.h"
#include "moduletype5.h"
#include "moduletype6.h"
#include "moduletype7.h"
#include "vireloomplugin.h"

#include <QLibrary>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vireloom {
namespace {

using Texts = std::vector<std::string>;

// Expected tables of one type. The names and codes cover every point in point order, whatever the
// revision. The rows and pages hold only what exists at the given revision, in the order shown to
// the user.
struct TypeCase {
    const ModuleType* type;
    int revision;
    Texts names;
    std::vector<int> codes;
    Texts rows;
    Texts pages;
};


// Builds the expectations anew on each call, as literal texts that are compared exactly, so a text
// changed in a description has to be changed here too. Rows are no copy of the names: in type 1
// the points "Relative humidity 1" and "Relative humidity 2" have the rows "Analog input 1" and
// "Analog input 2", and the outputs move to the end. A code does not follow from a name either,
// since "Input 1" has 9 in types 2 and 3 but 1 in types 6 and 7. Type 3 uses revision 3, where all
// its points and pages exist.
std::vector<TypeCase> typeCases()
{
    return {
        {&kModuleType1, 0,
         {"Beeper", "Output 1", "Output 2", "Temperature 1", "Temperature 2", "Relative humidity 1",
          "Relative humidity 2"},
         {10, 10, 10, 1, 1, 1, 1},
         {"Beeper", "Temperature 1", "Temperature 2", "Analog input 1", "Analog input 2", "Output 1", "Output 2"},
         {"Module information", "Temperature inputs", "Analog inputs", "Outputs", "Alarms", "Names"}},
        {&kModuleType2, 0,
         {"Beeper", "Output 1", "Output 2", "Temperature 1", "Temperature 2", "Relative humidity 1",
          "Relative humidity 2", "Input 1", "Input 2"},
         {10, 10, 10, 1, 1, 1, 1, 9, 9},
         {"Beeper", "Temperature 1", "Temperature 2", "Relative humidity 1", "Relative humidity 2", "Input 1",
          "Input 2", "Output 1", "Output 2"},
         {"Module information", "Temperature inputs", "Realative humidity inputs", "Inputs", "Outputs", "Alarms",
          "Names"}},
        {&kModuleType3, 3,
         {"Beeper", "Output 1", "Output 2", "Temperature 1", "Temperature 2", "Relative humidity 1",
          "Relative humidity 2", "Analog 1", "Input 1", "Input 2"},
         {10, 10, 10, 1, 1, 1, 1, 1, 9, 9},
         {"Beeper", "Temperature 1", "Temperature 2", "Relative humidity 1", "Relative humidity 2", "Analog input 1",
          "Input 1", "Input 2", "Output 1", "Output 2"},
         {"Module information", "Temperature inputs", "Realative humidity inputs", "Analog inputs", "Inputs",
          "Outputs", "Alarms", "Names"}},
        {&kModuleType4, 0,
         {"Beeper", "Output 1", "Output 2", "Output 3", "Output 4", "Temperature 1", "Temperature 2",
          "Relative humidity 1", "Analog 1"},
         {10, 10, 10, 10, 10, 1, 1, 1, 1},
         {"Beeper", "Temperature 1", "Temperature 2", "Relative humidity 1", "Analog input 1", "Output 1", "Output 2",
          "Output 3", "Output 4"},
         {"Module information", "Temperature inputs", "Relative humidity inputs", "Analog inputs", "Outputs",
          "Alarms", "Names"}},
        {&kModuleType5, 0,
         {"Beeper", "Temperature 1", "Temperature 2", "Relative humidity 1", "Analog 1", "Soil moisture 1",
          "Soil moisture 2", "Soil moisture 3", "Soil moisture 4"},
         {10, 1, 1, 1, 1, 1, 1, 1, 1},
         {"Beeper", "Temperature 1", "Temperature 2", "Relative humidity 1", "Analog input 1", "Soil moisture 1",
          "Soil moisture 2", "Soil moisture 3", "Soil moisture 4"},
         {"Module information", "Temperature inputs", "Relative humidity inputs", "Analog inputs",
          "Soli moisture inputs", "Alarms", "Names"}},
        {&kModuleType6, 0,
         {"Beeper", "Temperature 1", "Temperature 2", "Relative humidity 1", "Analog 1", "Input 1", "Input 2",
          "Input 3", "Input 4"},
         {10, 1, 1, 1, 1, 1, 1, 1, 1},
         {"Beeper", "Temperature 1", "Temperature 2", "Relative humidity 1", "Analog input 1", "Input 1", "Input 2",
          "Input 3", "Input 4"},
         {"Module information", "Temperature inputs", "Relative humidity inputs", "Analog inputs", "Inputs", "Alarms",
          "Names"}},
        {&kModuleType7, 0,
         {"Beeper", "Input 1", "Input 2", "Input 3", "Input 4", "Input 5", "Input 6", "Input 7", "Input 8"},
         {10, 1, 1, 1, 1, 1, 1, 1, 1},
         {"Beeper", "Input 1", "Input 2", "Input 3", "Input 4", "Input 5", "Input 6", "Input 7", "Input 8"},
         {"Module information", "Inputs", "Alarms", "Names"}},
    };
}

// Lists the row labels as they appear for one revision. rowOrder holds point indexes, and a point
// missing at that revision is passed over without leaving a gap.
Texts rowLabels(const ModuleType& type, int revision)
{
    // The beeper is point 0 and takes the first row unconditionally. It is not part of rowOrder,
    // or it would be listed twice.
    Texts rows{std::string(type.points[0].rowLabel)};
    for (int point : type.rowOrder)
        if (type.pointExists(point, revision))
            rows.emplace_back(type.points[point].rowLabel);
    return rows;
}

// Keeps the order of the description and drops the pages that do not exist at the revision. For
// type 3 at revision 1 that removes the humidity page and keeps the analog one.
Texts pageCaptions(const ModuleType& type, int revision)
{
    Texts pages;
    for (const PageDescription& page : type.pages)
        if (type.pageExists(page, revision))
            pages.emplace_back(page.caption);
    return pages;
}

// Looks in the current directory when the environment variable is not set.
std::string pluginPath(int typeNumber)
{
    const char* dir = std::getenv("VIRELOOM_PLUGIN_DIR");
    return std::string(dir != nullptr ? dir : ".") + "/Vireloom_" + std::to_string(typeNumber) + ".so";
}

// Loads the plug-in of a type and returns the named function, or null when the library or the
// symbol is not found. The caller gives the function type, which nothing checks against the
// library. A failed load is only noted here, because ASSERT_TRUE cannot be used in a function that
// returns a value, so callers must test the pointer before using it.
template <typename Function>
Function entryPoint(int typeNumber, const char* name)
{
    QLibrary library(QString::fromStdString(pluginPath(typeNumber)));
    // The library object ends with this function while the returned pointer is used later, so the
    // code has to stay loaded.
    library.setLoadHints(QLibrary::PreventUnloadHint);
    EXPECT_TRUE(library.load()) << library.errorString().toStdString();
    return reinterpret_cast<Function>(library.resolve(name));
}

// Compares the descriptions linked into the test itself, without loading a plug-in. The test after
// it asks the built libraries for the same names and codes.
TEST(ModuleTypes, DescriptionsMatchTheTypeTables)
{
    for (const TypeCase& test : typeCases()) {
        SCOPED_TRACE("type " + std::to_string(test.type->typeNumber));
        const ModuleType& type = *test.type;
        Texts names;
        std::vector<int> codes;
        for (const PointDescription& point : type.points) {
            names.emplace_back(point.name);
            codes.push_back(point.code);
        }
        EXPECT_EQ(names, test.names);
        EXPECT_EQ(codes, test.codes);
        EXPECT_EQ(rowLabels(type, test.revision), test.rows);
        EXPECT_EQ(pageCaptions(type, test.revision), test.pages);
        // Comparing the two conditions checks both directions at once: point 0 must be the beeper,
        // and no other point may be one.
        for (int point = 0; point < type.points.size(); ++point)
            EXPECT_EQ(type.points[point].kind == PointKind::Beeper, point == 0) << "point " << point;
    }
}

TEST(ModuleTypes, PluginsReportNamesAndCodes)
{
    for (const TypeCase& test : typeCases()) {
        const int typeNumber = test.type->typeNumber;
        SCOPED_TRACE("Vireloom_" + std::to_string(typeNumber));
        auto getNames = entryPoint<VireloomGetIoNamesFn>(typeNumber, "VireloomDLL_GetIoNames");
        auto getTypes = entryPoint<VireloomGetIoTypesFn>(typeNumber, "VireloomDLL_GetIoTypes");
        ASSERT_NE(getNames, nullptr);
        ASSERT_NE(getTypes, nullptr);

        // The entry already in the list shows whether the plug-in replaces the contents or adds to
        // them. It must be gone from the result.
        QStringList names{QStringLiteral("left over")};
        ASSERT_EQ(getNames(&names), 1);
        Texts reported;
        for (const QString& name : names)
            reported.push_back(name.toStdString());
        EXPECT_EQ(reported, test.names);

        unsigned char codes[16];
        // The filler makes an entry that the plug-in did not write stand out, as 0xEE is neither a
        // code in the tables nor zero.
        std::fill(std::begin(codes), std::end(codes), 0xEE);
        ASSERT_EQ(getTypes(codes), 1);
        // All sixteen entries must be written, and those past the last point must be zero. Type 1
        // has seven codes, so entries 7 to 15 are expected to be 0.
        for (int point = 0; point < 16; ++point) {
            const int expected = point < static_cast<int>(test.codes.size()) ? test.codes[static_cast<std::size_t>(point)] : 0;
            EXPECT_EQ(codes[point], expected) << "point " << point;
        }
        // A null target is answered with 0, where success is 1.
        EXPECT_EQ(getNames(nullptr), 0);
        EXPECT_EQ(getTypes(nullptr), 0);
    }
}

// Covers the revisions of type 3 other than 3, which the tables above use. Revision 1 has the
// analog input only, 2 has both humidity inputs, and 4 has one humidity input and the analog
// input. Revisions 0 and 9 have none of these, and show only what every revision has.
TEST(ModuleTypes, TypeThreeRowsAndPagesFollowTheRevision)
{
    struct RevisionCase {
        int revision;
        Texts rows;
        Texts pages;
    };
    // These rows come last at every revision, so each case spells out only what stands before
    // them.
    const Texts tail{"Input 1", "Input 2", "Output 1", "Output 2"};
    // Takes the head by value, so pageHead can be the start of several lists without being
    // changed.
    const auto join = [](Texts head, const Texts& rest) {
        head.insert(head.end(), rest.begin(), rest.end());
        return head;
    };
    const Texts pageTail{"Inputs", "Outputs", "Alarms", "Names"};
    const Texts pageHead{"Module information", "Temperature inputs"};
    const std::vector<RevisionCase> cases{
        {1, join({"Beeper", "Temperature 1", "Temperature 2", "Analog input 1"}, tail),
         join(join(pageHead, {"Analog inputs"}), pageTail)},
        {2, join({"Beeper", "Temperature 1", "Temperature 2", "Relative humidity 1", "Relative humidity 2"}, tail),
         join(join(pageHead, {"Realative humidity inputs"}), pageTail)},
        {4, join({"Beeper", "Temperature 1", "Temperature 2", "Relative humidity 1", "Analog input 1"}, tail),
         join(join(pageHead, {"Realative humidity inputs", "Analog inputs"}), pageTail)},
        {0, join({"Beeper", "Temperature 1", "Temperature 2"}, tail), join(pageHead, pageTail)},
        {9, join({"Beeper", "Temperature 1", "Temperature 2"}, tail), join(pageHead, pageTail)},
    };
    for (const RevisionCase& test : cases) {
        SCOPED_TRACE("revision " + std::to_string(test.revision));
        EXPECT_EQ(rowLabels(kModuleType3, test.revision), test.rows);
        EXPECT_EQ(pageCaptions(kModuleType3, test.revision), test.pages);
    }
}

// Checks the fields that choose a sheet's caption and the layout for changing outputs. The hidden
// sheet has its own caption and type number, which need not be those of the module: type 4 has 5
// there and type 7 has 6.
TEST(ModuleTypes, CaptionsAndChangeOutputsVariants)
{
    // The views point at string literals, which last as long as the program, so nothing has to own
    // the texts.
    struct CaptionCase {
        const ModuleType* type;
        std::string_view sheet;
        std::string_view hidden;
        int hiddenType;
        ChangeOutputsLayout layout;
    };
    // The layout goes with the outputs besides the beeper: two in types 1 to 3, four in type 4 and
    // none in types 5 to 7.
    const std::vector<CaptionCase> cases{
        {&kModuleType1, "Vireloom Osprey Module", "Vireloom Lark Module", 1, ChangeOutputsLayout::TwoOutputs},
        {&kModuleType2, "Vireloom Egret Module", "Vireloom Kestrel Module", 1, ChangeOutputsLayout::TwoOutputs},
        {&kModuleType3, "Vireloom Wren Module", "Vireloom Heron Module", 1, ChangeOutputsLayout::TwoOutputs},
        {&kModuleType4, "Vireloom Finch Module", "Vireloom Plover Module", 5, ChangeOutputsLayout::FourOutputs},
        {&kModuleType5, "Vireloom Plover Module", "Vireloom Plover Module", 5, ChangeOutputsLayout::BeeperOnly},
        {&kModuleType6, "Vireloom Plover Module", "Vireloom Plover Module", 6, ChangeOutputsLayout::BeeperOnly},
        {&kModuleType7, "Vireloom Plover Module", "Vireloom Plover Module", 6, ChangeOutputsLayout::BeeperOnly},
    };
    for (const CaptionCase& test : cases) {
        SCOPED_TRACE("type " + std::to_string(test.type->typeNumber));
        EXPECT_EQ(test.type->sheetCaption, test.sheet);
        EXPECT_EQ(test.type->hiddenSheetCaption, test.hidden);
        EXPECT_EQ(test.type->hiddenSheetType, test.hiddenType);
        EXPECT_EQ(test.type->changeOutputs, test.layout);
    }
}

}  // namespace
}  // namespace vireloom
