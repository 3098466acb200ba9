/*
 * Picks the widget class for a page description by its kind; six kinds share PpPoints, which
 * receives the description along with the sheet.
 */
#include "modulepages.h"

#include "ppinfo.h"
#include "ppnames.h"
#include "pppoints.h"
#include "ppsoilmoisture.h"

namespace vireloom {

ModulePage* ModulePages::create(PSheet& sheet, const PageDescription& description)
{
    switch (description.kind) {
    case PageKind::Information:
        return new PpInfo(sheet, description);
    case PageKind::Names:
        return new PpNames(sheet, description);
    case PageKind::Temperature:
    case PageKind::Humidity:
    case PageKind::Analog:
    case PageKind::Inputs:
    case PageKind::Outputs:
    case PageKind::Alarms:
        return new PpPoints(sheet, description);
    case PageKind::SoilMoisture:
        return new PpSoilMoisture(sheet, description);
    }
    // With no default label above, a compiler can warn about a kind that lacks a case.
    return nullptr;
}

}  // namespace vireloom
