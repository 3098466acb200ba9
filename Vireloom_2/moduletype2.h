/*
 * Describes module type 2 as one compile-time table, in which the row order and the pages pick
 * points by their position in the points list.
 */
#pragma once
// Module type 2: a beeper, two outputs, two temperature, two humidity and two digital inputs.

#include "moduletype.h"

namespace vireloom {

// The digital inputs are appended at positions 7 and 8, so the points before them sit where they
// do in type 1, and rowOrder places them between the humidities and the outputs. Their second
// value is 9, while the inputs of types 6 and 7 carry 1, so point lines cannot be copied between
// these tables unchanged. The refresh timeout is in milliseconds, 3 seconds here.
inline constexpr ModuleType kModuleType2{
    .typeNumber = 2,
    .sheetCaption = "Vireloom Egret Module",
    .hiddenSheetCaption = "Vireloom Kestrel Module",
    .hiddenSheetType = 1,
    .points = {
        {"Beeper", 10, "Beeper", PointKind::Beeper},
        {"Output 1", 10, "Output 1", PointKind::Output},
        {"Output 2", 10, "Output 2", PointKind::Output},
        {"Temperature 1", 1, "Temperature 1", PointKind::Temperature},
        {"Temperature 2", 1, "Temperature 2", PointKind::Temperature},
        {"Relative humidity 1", 1, "Relative humidity 1", PointKind::Humidity},
        {"Relative humidity 2", 1, "Relative humidity 2", PointKind::Humidity},
        {"Input 1", 9, "Input 1", PointKind::DigitalInput},
        {"Input 2", 9, "Input 2", PointKind::DigitalInput},
    },
    .rowOrder = {3, 4, 5, 6, 7, 8, 1, 2},
    .pages = {
        {PageKind::Information, "Module information"},
        {PageKind::Temperature, "Temperature inputs", pointsOf({3, 4})},
        {PageKind::Humidity, "Realative humidity inputs", pointsOf({5, 6})},
        {PageKind::Inputs, "Inputs", pointsOf({7, 8}), CapitalActiveLow},
        {PageKind::Outputs, "Outputs", pointsOf({1, 2})},
        {PageKind::Alarms, "Alarms", pointsOf({0})},
        {PageKind::Names, "Names"},
    },
    .changeOutputs = ChangeOutputsLayout::TwoOutputs,
    .switching = {kSwitchOthersUnchanged, kSwitchFromCurrentValues, kSwitchFromCurrentValues, kSwitchOthersUnchanged},
    .changeOutputsRefreshReads = true,
    .strictValueRead = true,
    .refreshTimeoutMs = 3000,
    .infoApplyReportsResult = true,
};

}  // namespace vireloom
