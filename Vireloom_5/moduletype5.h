/*
 * Describes module type 5 as one compile-time table of a module that measures but switches nothing
 * except its beeper.
 */
#pragma once
// Module type 5: a beeper, two temperature, one humidity, one analog and four soil-moisture inputs.

#include "moduletype.h"

namespace vireloom {

// There are no output points, so no Outputs page is listed and the change-outputs layout is
// BeeperOnly. With the beeper at 0 and inputs alone after it, the row order is simply 1 to 8. The
// soil-moisture page takes the last four positions, 5 to 8; a point inserted before them would
// shift that page's numbers as well as the row order.
inline constexpr ModuleType kModuleType5{
    .typeNumber = 5,
    .sheetCaption = "Vireloom Plover Module",
    .hiddenSheetCaption = "Vireloom Plover Module",
    .hiddenSheetType = 5,
    .points = {
        {"Beeper", 10, "Beeper", PointKind::Beeper},
        {"Temperature 1", 1, "Temperature 1", PointKind::Temperature},
        {"Temperature 2", 1, "Temperature 2", PointKind::Temperature},
        {"Relative humidity 1", 1, "Relative humidity 1", PointKind::Humidity},
        {"Analog 1", 1, "Analog input 1", PointKind::Analog},
        {"Soil moisture 1", 1, "Soil moisture 1", PointKind::SoilMoisture},
        {"Soil moisture 2", 1, "Soil moisture 2", PointKind::SoilMoisture},
        {"Soil moisture 3", 1, "Soil moisture 3", PointKind::SoilMoisture},
        {"Soil moisture 4", 1, "Soil moisture 4", PointKind::SoilMoisture},
    },
    .rowOrder = {1, 2, 3, 4, 5, 6, 7, 8},
    .pages = {
        {PageKind::Information, "Module information"},
        {PageKind::Temperature, "Temperature inputs", pointsOf({1, 2}), PrescaleBoxes},
        {PageKind::Humidity, "Relative humidity inputs", pointsOf({3})},
        {PageKind::Analog, "Analog inputs", pointsOf({4})},
        {PageKind::SoilMoisture, "Soli moisture inputs", pointsOf({5, 6, 7, 8})},
        {PageKind::Alarms, "Alarms", pointsOf({0})},
        {PageKind::Names, "Names"},
    },
    .changeOutputs = ChangeOutputsLayout::BeeperOnly,
    .switching = {kSwitchKeepSent, kSwitchKeepSent, kSwitchKeepSent, kSwitchKeepSent},
};

}  // namespace vireloom
