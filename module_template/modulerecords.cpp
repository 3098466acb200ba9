/*
 * Copies what the plug-ins need out of the manager's records into plain structures. Both functions
 * first take a snapshot by value and then fill their result from it, so later changes to the
 * records do not show. A failed lookup gives nullopt.
 */
#include "modulerecords.h"

#include "core/records/moorwarden.h"

#include <algorithm>

namespace vireloom {

std::optional<ModuleSnapshot> ModuleRecords::snapshot(Moorwarden& manager, int controllerIndex, int moduleIndex)
{
    const std::optional<IoModule> record = manager.ModuleSnapshot(controllerIndex, moduleIndex);
    if (!record)
        return std::nullopt;
    ModuleSnapshot module;
    module.name = record->Name();
    module.revision = record->Revision();
    // std::copy checks no bounds: each destination array must be at least as long as its source.
    std::copy(record->Configuration().begin(), record->Configuration().end(), module.configuration.begin());
    std::copy(record->Values().begin(), record->Values().end(), module.values.begin());
    std::copy(record->VariableNames().begin(), record->VariableNames().end(), module.variableNames.begin());
    module.misses = record->Misses();
    module.connectionQuality = record->ConnectionQuality();
    return module;
}

std::optional<ModuleIdentity> ModuleRecords::identity(Moorwarden& manager, int controllerIndex, int moduleIndex)
{
    const std::optional<ControllerSnapshot> controller = manager.Snapshot(controllerIndex);
    // The module index is checked against this controller's own list, before the cast below could
    // turn a negative one into a huge subscript.
    if (!controller || moduleIndex < 0 || moduleIndex >= static_cast<int>(controller->modules.size()))
        return std::nullopt;
    const IoModule& record = controller->modules[static_cast<std::size_t>(moduleIndex)];
    ModuleIdentity identity;
    identity.controllerName = controller->name;
    identity.address = controller->addressText;
    identity.moduleName = record.Name();
    // Records count from 0 and requests from 1: index 2 is module 3.
    identity.moduleNumber = moduleIndex + 1;
    identity.inputCount = record.InputCount();
    identity.outputCount = record.OutputCount();
    return identity;
}

}  // namespace vireloom
