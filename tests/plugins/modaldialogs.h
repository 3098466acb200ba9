#pragma once
// Driving modal dialogs from a headless test.

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

namespace vireloom {

/// Runs handle on the next modal dialog once it is up. A plain zero timer could fire before the
/// dialog exists: the transport turns the event loop while it waits for a reply.
inline void whenModalDialogShows(QObject* context, std::function<void(QDialog*)> handle)
{
    auto* timer = new QTimer(context);
    QObject::connect(timer, &QTimer::timeout, context, [timer, handle = std::move(handle)] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            handle(dialog);
        }
    });
    timer->start(10);
}

}  // namespace vireloom
