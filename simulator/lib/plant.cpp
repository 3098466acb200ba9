#include "plant.h"

#include "pointbinding.h"

#include <algorithm>

namespace vireloom::sim {

namespace {

// Each scan a twentieth of the deviation fades, at least a tenth of a degree.
int faded(int offset)
{
    const int step = std::max(1, std::abs(offset) / 20);
    return offset > 0 ? std::max(0, offset - step) : std::min(0, offset + step);
}

} // namespace

/*! \brief One scan's worth of heating and cooling; the input readings take it at their next refresh. */
void Plant::step(ControllerState &state)
{
    for (PlantCoupling &coupling : state.plant) {
        int point = 0;
        const ModuleState *output = PointBinding::find(state, coupling.output, true, point);
        const bool on = output && output->values[static_cast<size_t>(point)] != 0;
        coupling.offsetTenths = on ? std::clamp(coupling.offsetTenths + coupling.tenthsPerScan, -kMaxOffsetTenths,
                                                kMaxOffsetTenths)
                                   : faded(coupling.offsetTenths);
        if (ModuleState *input = PointBinding::find(state, coupling.input, false, point))
            input->plantOffset[static_cast<size_t>(point)] = static_cast<int16_t>(coupling.offsetTenths / 10);
    }
}

} // namespace vireloom::sim
