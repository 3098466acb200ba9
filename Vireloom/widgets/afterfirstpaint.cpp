/*
 * Holds back a callback until its window has painted, with a 100 ms timer as fallback. Showing the
 * window arms it and hiding disarms it. Both timers end in runRead(), where the first to arrive
 * disarms it and the later one does nothing.
 */
#include "afterfirstpaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace vireloom {

namespace {

constexpr int kPaintWaitMs = 100;

} // namespace

AfterFirstPaint::AfterFirstPaint(QWidget* window, std::function<void()> read)
    : QObject(window)
    , m_read(std::move(read))
{
    window->installEventFilter(this);
}

bool AfterFirstPaint::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        m_armed = true;
        QTimer::singleShot(kPaintWaitMs, this, &AfterFirstPaint::runRead);
        break;
    case QEvent::Hide:
        m_armed = false;
        break;
    case QEvent::Paint:
        // Queued: the read starts once this paint has reached the screen.
        if (m_armed)
            QTimer::singleShot(0, this, &AfterFirstPaint::runRead);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void AfterFirstPaint::runRead()
{
    if (!m_armed)
        return;
    // Disarmed before the call, so a timer firing while m_read() processes events cannot start it
    // again.
    m_armed = false;
    m_read();
}

} // namespace vireloom
