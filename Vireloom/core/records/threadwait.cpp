/*
 * Picks the wait by comparing the calling thread with the application object's thread; without an
 * application object the answer is Worker, hold or not.
 */
#include "threadwait.h"

#include "userinputhold.h"

#include <QCoreApplication>
#include <QThread>

namespace vireloom {

ExchangeWait WaitOfThisThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    if (application != nullptr && QThread::currentThread() == application->thread())
        return UserInputHold::Active() ? ExchangeWait::ProgressDisplay : ExchangeWait::UserInterface;
    return ExchangeWait::Worker;
}

} // namespace vireloom
