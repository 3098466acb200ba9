#include "pointbinding.h"

namespace vireloom::sim {

/*! \brief The module holding point \a name (outputs only when \a outputsOnly) with its \a point; null if none. */
ModuleState *PointBinding::find(ControllerState &state, const std::string &name, bool outputsOnly, int &point)
{
    for (ModuleState &m : state.modules) {
        if (!m.present)
            continue;
        const int last = outputsOnly ? m.outputs() : m.points();
        for (int p = 0; p < last; ++p) {
            if (m.names[static_cast<size_t>(p)] == name) {
                point = p;
                return &m;
            }
        }
    }
    return nullptr;
}

} // namespace vireloom::sim
