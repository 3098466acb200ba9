#pragma once

#include "neighbourcache.h"

namespace vireloom {

/// \brief The machine's own neighbour table, through the system's "ip" tool (run directly, never
/// through a shell). Removing an entry needs administrator rights; without them it fails.
class SystemNeighbourCache : public NeighbourCache {
public:
    bool Forget(uint32_t address, QString& failure) override;
};

} // namespace vireloom
