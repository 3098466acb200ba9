/*
 * Describes module type 6 as one compile-time table of a module with measuring and digital inputs
 * and no outputs but the beeper.
 */
#pragma once
// Module type 6: a beeper, two temperature, one humidity, one analog and four digital inputs.

#include "moduletype.h"

namespace vireloom {

// Positions 0 to 4 hold the same points as in type 5; 5 to 8 are digital inputs instead of soil
// moisture, shown on an Inputs page. Fields not named here, such as switching, keep the defaults
// of ModuleType. Designated initializers must follow the order in which the members are declared,
// so a new field cannot be put just anywhere.
inline constexpr ModuleType kModuleType6{
    .typeNumber = 6,
    .sheetCaption = "Vireloom Plover Module",
    .hiddenSheetCaption = "Vireloom Plover Module",
    .hiddenSheetType = 6,
    .points = {
        {"Beeper", 10, "Beeper", PointKind::Beeper},
        {"Temperature 1", 1, "Temperature 1", PointKind::Temperature},
        {"Temperature 2", 1, "Temperature 2", PointKind::Temperature},
        {"Relative humidity 1", 1, "Relative humidity 1", PointKind::Humidity},
        {"Analog 1", 1, "Analog input 1", PointKind::Analog},
        {"Input 1", 1, "Input 1", PointKind::DigitalInput},
        {"Input 2", 1, "Input 2", PointKind::DigitalInput},
        {"Input 3", 1, "Input 3", PointKind::DigitalInput},
        {"Input 4", 1, "Input 4", PointKind::DigitalInput},
    },
    .rowOrder = {1, 2, 3, 4, 5, 6, 7, 8},
    .pages = {
        {PageKind::Information, "Module information"},
        {PageKind::Temperature, "Temperature inputs", pointsOf({1, 2}), PrescaleBoxes},
        {PageKind::Humidity, "Relative humidity inputs", pointsOf({3})},
        {PageKind::Analog, "Analog inputs", pointsOf({4})},
        {PageKind::Inputs, "Inputs", pointsOf({5, 6, 7, 8}), CapitalActiveLow},
        {PageKind::Alarms, "Alarms", pointsOf({0})},
        {PageKind::Names, "Names"},
    },
    .changeOutputs = ChangeOutputsLayout::BeeperOnly,
};

}  // namespace vireloom
