/*
 * Watches a dialog for its first show event and starts a single-shot timer that runs the read
 * once.
 */
#include "firstreadtimer.h"

#include <QEvent>
#include <QWidget>

namespace vireloom {

namespace {
constexpr int kFirstReadDelayMs = 100;
}

FirstReadTimer::FirstReadTimer(QWidget* dialog, std::function<void()> read)
    : QObject(dialog)
    , m_read(std::move(read))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kFirstReadDelayMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { m_read(); });
    dialog->installEventFilter(this);
}

bool FirstReadTimer::eventFilter(QObject* watched, QEvent* event)
{
    // A dialog hidden and shown again sends another show event; the flag keeps that from starting
    // a second read.
    if (event->type() == QEvent::Show && !m_queued) {
        m_queued = true;
        m_timer.start();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vireloom
