#include "backgroundwork.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <thread>

namespace vireloom {

void BackgroundWork::Run(const std::function<void()>& work)
{
    const QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr || QThread::currentThread() != application->thread()) {
        work();
        return;
    }
    QEventLoop loop;
    std::thread worker([&work, &loop] {
        work();
        // Queued: the quit reaches the loop once it runs, however soon the work is done.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The loop may also end with the application's: the work is still waited for.
    worker.join();
}

} // namespace vireloom
