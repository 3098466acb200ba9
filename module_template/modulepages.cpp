#include "modulepages.h"

#include "ppinfo.h"

namespace vireloom {

ModulePage* ModulePages::create(PSheet& sheet, const PageDescription& description)
{
    switch (description.kind) {
    case PageKind::Information:
        return new PpInfo(sheet, description);
    default:
        return nullptr;
    }
}

}  // namespace vireloom
