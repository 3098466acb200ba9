/*
 * Notes Shift and Ctrl at each left press, before the base class handles it, so handlers of
 * pressed() already see the new states.
 */
#include "rbutton.h"

#include <QMouseEvent>

namespace vireloom {

RButton::RButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
}

void RButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_shift = event->modifiers().testFlag(Qt::ShiftModifier) ? ShiftBit : 0;
        m_ctrl = event->modifiers().testFlag(Qt::ControlModifier) ? CtrlBit : 0;
    }
    QPushButton::mousePressEvent(event);
}

} // namespace vireloom
