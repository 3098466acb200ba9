#pragma once

#include "moduletype.h"

namespace vireloom {

class ModulePage;
class PSheet;

/// Builds the page of one tab from the type's description.
class ModulePages {
public:
    /// \brief The page for the description.
    static ModulePage* create(PSheet& sheet, const PageDescription& description);
};

}  // namespace vireloom
