#include "modulepages.h"

#include "ppinfo.h"
#include "ppnames.h"

namespace vireloom {

ModulePage* ModulePages::create(PSheet& sheet, const PageDescription& description)
{
    switch (description.kind) {
    case PageKind::Information:
        return new PpInfo(sheet, description);
    case PageKind::Names:
        return new PpNames(sheet, description);
    default:
        return nullptr;
    }
}

}  // namespace vireloom
