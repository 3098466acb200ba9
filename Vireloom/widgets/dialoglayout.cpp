#include "dialoglayout.h"

#include <QResizeEvent>
#include <QWidget>

namespace vireloom {

namespace {

// One axis of the anchor table: the initial place, moved with the far edge, stretched, or left alone.
void placeOnAxis(int initialStart, int initialLength, int currentStart, int currentLength, bool keepNear,
                 bool followFar, int delta, int& start, int& length)
{
    if (followFar && keepNear) {
        start = currentStart;
        length = initialLength + delta;
    } else if (followFar) {
        start = initialStart + delta;
        length = initialLength;
    } else if (keepNear) {
        start = currentStart;
        length = currentLength;
    } else {
        start = initialStart;
        length = initialLength;
    }
}

} // namespace

DialogLayout::DialogLayout(QObject* parent)
    : QObject(parent)
{
}

/// \brief Takes the window's present size as its first size; with minimumSize it may not get smaller.
bool DialogLayout::Init(QWidget* dialog, bool minimumSize)
{
    if (!dialog)
        return false;
    m_dialog = dialog;
    m_initialClientSize = dialog->size();
    if (minimumSize)
        dialog->setMinimumSize(m_initialClientSize);
    dialog->installEventFilter(this);
    return true;
}

/// \brief Anchors a control of the window with the flags; false when the window has no such control.
bool DialogLayout::AddControl(QWidget* control, int flags)
{
    if (!m_dialog || !control || !m_dialog->isAncestorOf(control))
        return false;
    m_controls.push_back(AnchoredControl{control, flags, control->geometry()});
    return true;
}

/// \brief Places every anchored control for the window's new size, then repaints those flagged.
bool DialogLayout::OnSize(const QSize& clientSize)
{
    const int dw = clientSize.width() - m_initialClientSize.width();
    const int dh = clientSize.height() - m_initialClientSize.height();
    for (const AnchoredControl& anchored : m_controls) {
        if (anchored.control)
            anchored.control->setGeometry(AnchoredRect(anchored.initial, anchored.control->geometry(), anchored.flags, dw, dh));
    }
    for (const AnchoredControl& anchored : m_controls) {
        if (anchored.control && (anchored.flags & Repaint))
            anchored.control->update();
    }
    return true;
}

/// \brief The place of a control for a change of the window's size by (dw, dh).
QRect DialogLayout::AnchoredRect(const QRect& initial, const QRect& current, int flags, int dw, int dh)
{
    int left = 0, width = 0, top = 0, height = 0;
    placeOnAxis(initial.left(), initial.width(), current.left(), current.width(), flags & KeepLeft,
                flags & FollowRight, dw, left, width);
    placeOnAxis(initial.top(), initial.height(), current.top(), current.height(), flags & KeepTop,
                flags & FollowBottom, dh, top, height);
    return QRect(left, top, width, height);
}

bool DialogLayout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_dialog && event->type() == QEvent::Resize)
        OnSize(static_cast<QResizeEvent*>(event)->size());
    return QObject::eventFilter(watched, event);
}

} // namespace vireloom
