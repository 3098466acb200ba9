/*
 * Describes module type 4 as one compile-time table whose row order and pages refer to the points
 * by position.
 */
#pragma once
// Module type 4: a beeper, four outputs, two temperature, one humidity and one analog input.

#include "moduletype.h"

namespace vireloom {

// Four outputs take positions 1 to 4 and push the inputs to 5 to 8, so the temperatures are
// pointsOf({5, 6}) here but {3, 4} in types 1 to 3. The rows still begin with the inputs, hence
// the order from 5 to 8 and then 1 to 4. The FourOutputs layout has to agree with the number of
// output points.
inline constexpr ModuleType kModuleType4{
    .typeNumber = 4,
    .sheetCaption = "Vireloom Finch Module",
    .hiddenSheetCaption = "Vireloom Plover Module",
    .hiddenSheetType = 5,
    .points = {
        {"Beeper", 10, "Beeper", PointKind::Beeper},
        {"Output 1", 10, "Output 1", PointKind::Output},
        {"Output 2", 10, "Output 2", PointKind::Output},
        {"Output 3", 10, "Output 3", PointKind::Output},
        {"Output 4", 10, "Output 4", PointKind::Output},
        {"Temperature 1", 1, "Temperature 1", PointKind::Temperature},
        {"Temperature 2", 1, "Temperature 2", PointKind::Temperature},
        {"Relative humidity 1", 1, "Relative humidity 1", PointKind::Humidity},
        {"Analog 1", 1, "Analog input 1", PointKind::Analog},
    },
    .rowOrder = {5, 6, 7, 8, 1, 2, 3, 4},
    .pages = {
        {PageKind::Information, "Module information"},
        {PageKind::Temperature, "Temperature inputs", pointsOf({5, 6}), PrescaleBoxes},
        {PageKind::Humidity, "Relative humidity inputs", pointsOf({7})},
        {PageKind::Analog, "Analog inputs", pointsOf({8})},
        {PageKind::Outputs, "Outputs", pointsOf({1, 2, 3, 4})},
        {PageKind::Alarms, "Alarms", pointsOf({0})},
        {PageKind::Names, "Names"},
    },
    .changeOutputs = ChangeOutputsLayout::FourOutputs,
    .switching = {kSwitchOthersUnchanged, kSwitchOthersUnchanged, kSwitchOthersUnchanged, kSwitchOthersUnchanged},
    .changeOutputsRefreshReads = true,
};

}  // namespace vireloom
