#include "graphfont.h"

namespace vireloom {

QFont GraphFont::Get()
{
    QFont font(QStringLiteral("Tahoma"), 8);
    font.setStyleHint(QFont::SansSerif); // the desktop's sans serif where Tahoma is missing
    return font;
}

} // namespace vireloom
