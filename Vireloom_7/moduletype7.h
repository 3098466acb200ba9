/*
 * Describes module type 7 as one compile-time table in which a single page carries all the digital
 * inputs.
 */
#pragma once
// Module type 7: a beeper and eight digital inputs.

#include "moduletype.h"

namespace vireloom {

// Input N sits at position N because the beeper holds position 0, so the row order and the Inputs
// page both run from 1 to 8. With no measuring or output points there are no pages for them. Help
// is set to None explicitly, where types 1, 2, 4, 5 and 6 leave it at its default.
inline constexpr ModuleType kModuleType7{
    .typeNumber = 7,
    .sheetCaption = "Vireloom Plover Module",
    .hiddenSheetCaption = "Vireloom Plover Module",
    .hiddenSheetType = 6,
    .points = {
        {"Beeper", 10, "Beeper", PointKind::Beeper},
        {"Input 1", 1, "Input 1", PointKind::DigitalInput},
        {"Input 2", 1, "Input 2", PointKind::DigitalInput},
        {"Input 3", 1, "Input 3", PointKind::DigitalInput},
        {"Input 4", 1, "Input 4", PointKind::DigitalInput},
        {"Input 5", 1, "Input 5", PointKind::DigitalInput},
        {"Input 6", 1, "Input 6", PointKind::DigitalInput},
        {"Input 7", 1, "Input 7", PointKind::DigitalInput},
        {"Input 8", 1, "Input 8", PointKind::DigitalInput},
    },
    .rowOrder = {1, 2, 3, 4, 5, 6, 7, 8},
    .pages = {
        {PageKind::Information, "Module information"},
        {PageKind::Inputs, "Inputs", pointsOf({1, 2, 3, 4, 5, 6, 7, 8}), SingleRefresh},
        {PageKind::Alarms, "Alarms", pointsOf({0})},
        {PageKind::Names, "Names"},
    },
    .changeOutputs = ChangeOutputsLayout::BeeperOnly,
    .help = HelpKind::None,
};

}  // namespace vireloom
