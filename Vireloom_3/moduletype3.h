/*
 * Describes module type 3 as one compile-time table covering several hardware revisions: a point
 * may name the revisions that have it, while the row order and the pages list the points of them
 * all.
 */
#pragma once
// Module type 3: the older template; the revision says which humidity and analog points exist.

#include "moduletype.h"

namespace vireloom {

// By the revision sets, revision 1 has the analog input only, revision 2 both humidities, revision
// 3 all three, and revision 4 humidity 1 and the analog input. Positions count the points of every
// revision, so the digital inputs are 8 and 9 in this table whichever revision is meant. A new
// revision must be added to each set whose point it has.
inline constexpr ModuleType kModuleType3{
    .typeNumber = 3,
    .sheetCaption = "Vireloom Wren Module",
    .hiddenSheetCaption = "Vireloom Heron Module",
    .hiddenSheetType = 1,
    .points = {
        {"Beeper", 10, "Beeper", PointKind::Beeper},
        {"Output 1", 10, "Output 1", PointKind::Output},
        {"Output 2", 10, "Output 2", PointKind::Output},
        {"Temperature 1", 1, "Temperature 1", PointKind::Temperature},
        {"Temperature 2", 1, "Temperature 2", PointKind::Temperature},
        {"Relative humidity 1", 1, "Relative humidity 1", PointKind::Humidity, RevisionSet::only({2, 3, 4})},
        {"Relative humidity 2", 1, "Relative humidity 2", PointKind::Humidity, RevisionSet::only({2, 3})},
        {"Analog 1", 1, "Analog input 1", PointKind::Analog, RevisionSet::only({1, 3, 4})},
        {"Input 1", 9, "Input 1", PointKind::DigitalInput},
        {"Input 2", 9, "Input 2", PointKind::DigitalInput},
    },
    .rowOrder = {3, 4, 5, 6, 7, 8, 9, 1, 2},
    .pages = {
        {PageKind::Information, "Module information"},
        {PageKind::Temperature, "Temperature inputs", pointsOf({3, 4})},
        {PageKind::Humidity, "Realative humidity inputs", pointsOf({5, 6})},
        {PageKind::Analog, "Analog inputs", pointsOf({7})},
        {PageKind::Inputs, "Inputs", pointsOf({8, 9}), CapitalActiveLow},
        {PageKind::Outputs, "Outputs", pointsOf({1, 2})},
        {PageKind::Alarms, "Alarms", pointsOf({0})},
        {PageKind::Names, "Names"},
    },
    .changeOutputs = ChangeOutputsLayout::TwoOutputs,
    .switching = {kSwitchFromCurrentValues, kSwitchFromCurrentValues, kSwitchOthersAsRead, kSwitchOthersUnchanged},
    .changeOutputsRefreshReads = true,
    .fixedInputCount = 7,
    .templateRevision = kOlderTemplate,
    .help = HelpKind::HtmlPerRevision,
    .namesPageAnalogLabel = "Analog input 1 :",
};

}  // namespace vireloom
