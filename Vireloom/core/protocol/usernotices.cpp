/*
 * Sends a failure to a message box or to the log, depending on the calling thread. Off the
 * user-interface thread, a map of failing topics under a mutex suppresses repeats until the text
 * changes or recovered() removes the topic.
 */
#include "usernotices.h"

#include <QCoreApplication>
#include <QHash>
#include <QThread>
#include <QtDebug>

#include <atomic>
#include <mutex>

namespace vireloom {

namespace {

// Only the pointer is atomic: the sink is not owned here and must outlive calls that have already
// loaded it.
std::atomic<UserNoticeSink*> g_sink{nullptr};

// The failure text last logged per topic; a topic absent from the map is working.
std::mutex g_stateMutex;
QHash<QString, QString>& failingTopics()
{
    static QHash<QString, QString> topics;
    return topics;
}

bool changeFailureState(const QString& topic, const QString& text)
{
    std::lock_guard lock(g_stateMutex);
    auto& topics = failingTopics();
    const auto found = topics.constFind(topic);
    if (found != topics.constEnd() && *found == text)
        return false;
    topics.insert(topic, text);
    return true;
}

} // namespace

void UserNotices::setSink(UserNoticeSink* sink)
{
    g_sink.store(sink);
}

void UserNotices::failure(const QString& topic, const UserNotice& notice, bool beep)
{
    UserNoticeSink* sink = g_sink.load();
    if (onUserInterfaceThread()) {
        if (!sink) {
            qWarning().noquote() << notice.caption << notice.text;
            return;
        }
        if (beep)
            sink->beep();
        sink->showMessageBox(notice);
        return;
    }
    // The state lock is released again before the sink is called, so a sink may itself report
    // without a deadlock. The box path above leaves the map untouched.
    if (changeFailureState(topic, notice.text))
        logEvent(notice.text);
}

void UserNotices::recovered(const QString& topic)
{
    std::lock_guard lock(g_stateMutex);
    failingTopics().remove(topic);
}

void UserNotices::logEvent(const QString& text)
{
    if (UserNoticeSink* sink = g_sink.load())
        sink->logEvent(text);
    else
        qInfo().noquote() << text;
}

bool UserNotices::onUserInterfaceThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace vireloom
