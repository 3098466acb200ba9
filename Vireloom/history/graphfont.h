#pragma once

#include <QFont>

namespace vireloom {

/// The small font of a graph's title, legend, axis labels and ticks.
class GraphFont {
public:
    static QFont Get();
};

} // namespace vireloom
