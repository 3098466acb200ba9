#pragma once
// What the plug-ins read of the network manager's records, copied under the records lock so that
// the poll thread may go on refreshing them. Indexes outside the records give nothing.

#include "moduleidentity.h"
#include "modulesnapshot.h"

#include <optional>

namespace vireloom {

class Moorwarden;

class ModuleRecords {
public:
    /// \brief The module as its Remote I/O rows show it.
    static std::optional<ModuleSnapshot> snapshot(Moorwarden& manager, int controllerIndex, int moduleIndex);
    /// \brief Controller name and address, module name, number and counts; the rest stays empty.
    static std::optional<ModuleIdentity> identity(Moorwarden& manager, int controllerIndex, int moduleIndex);
};

}  // namespace vireloom
