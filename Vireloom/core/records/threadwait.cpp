#include "threadwait.h"

#include <QCoreApplication>
#include <QThread>

namespace vireloom {

ExchangeWait WaitOfThisThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    if (application != nullptr && QThread::currentThread() == application->thread())
        return ExchangeWait::UserInterface;
    return ExchangeWait::Worker;
}

} // namespace vireloom
