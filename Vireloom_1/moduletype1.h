/*
 * Describes module type 1 as one compile-time table: its points first, then the row order and the
 * pages that refer to those points by position.
 */
#pragma once
// Module type 1: a beeper, two outputs, two temperature and two analog inputs (the humidity page,
// captioned as analog).

#include "moduletype.h"

namespace vireloom {

// Positions count from 0 in the points list: pointsOf({3, 4}) picks the two temperatures and
// pointsOf({0}) the beeper. Inserting a point shifts those after it, so rowOrder and pages must be
// renumbered with it. The row order puts inputs before outputs and leaves the beeper out.
inline constexpr ModuleType kModuleType1{
    .typeNumber = 1,
    .sheetCaption = "Vireloom Osprey Module",
    .hiddenSheetCaption = "Vireloom Lark Module",
    .hiddenSheetType = 1,
    .points = {
        {"Beeper", 10, "Beeper", PointKind::Beeper},
        {"Output 1", 10, "Output 1", PointKind::Output},
        {"Output 2", 10, "Output 2", PointKind::Output},
        {"Temperature 1", 1, "Temperature 1", PointKind::Temperature},
        {"Temperature 2", 1, "Temperature 2", PointKind::Temperature},
        {"Relative humidity 1", 1, "Analog input 1", PointKind::Humidity},
        {"Relative humidity 2", 1, "Analog input 2", PointKind::Humidity},
    },
    .rowOrder = {3, 4, 5, 6, 1, 2},
    .pages = {
        {PageKind::Information, "Module information"},
        {PageKind::Temperature, "Temperature inputs", pointsOf({3, 4}), PrescaleBoxes},
        {PageKind::Humidity, "Analog inputs", pointsOf({5, 6})},
        {PageKind::Outputs, "Outputs", pointsOf({1, 2})},
        {PageKind::Alarms, "Alarms", pointsOf({0})},
        {PageKind::Names, "Names"},
    },
    .changeOutputs = ChangeOutputsLayout::TwoOutputs,
    .switching = {kSwitchOnAsOneOthersAsRead, kSwitchOnAsOneOthersAsRead, kSwitchOnAsOneOthersAsRead, kSwitchKeepSent},
};

}  // namespace vireloom
