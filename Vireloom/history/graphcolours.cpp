/*
 * Maps a legend index to one of 16 fixed colours, so the legend strip and the plotted series can
 * share a colour by index alone.
 */
#include "graphcolours.h"

#include <array>

namespace vireloom {

QColor GraphColours::Of(int legendIndex)
{
    static const std::array<QColor, 16> colours = {
        QColor(255, 0, 0),     QColor(0, 255, 0),     QColor(0, 0, 255),   QColor(255, 255, 0),
        QColor(255, 0, 255),   QColor(0, 255, 255),   QColor(127, 127, 191), QColor(191, 127, 127),
        QColor(127, 191, 127), QColor(127, 127, 0),   QColor(127, 0, 127), QColor(0, 127, 127),
        QColor(127, 0, 0),     QColor(0, 127, 0),     QColor(0, 0, 127),   QColor(63, 63, 63),
    };
    // The remainder keeps the lookup in range: index 16 gives the first colour again.
    return colours[static_cast<size_t>(legendIndex) % colours.size()];
}

} // namespace vireloom
