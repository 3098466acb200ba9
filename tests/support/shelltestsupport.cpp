/*
 * Implements the fakes and helpers declared in the header. The fakes answer from values the test
 * sets beforehand and count the calls made to them, so a test can check both the outcome and the
 * number of tries. Threaded code may call the network and the PC tasks while the test changes
 * them, so they use atomics, and a mutex where several values must agree. The helpers build stamps
 * and sample data and turn the event loop while a test waits.
 */
#include "shelltestsupport.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include "core/time/stopsignal.h"

namespace vireloom::test {

namespace {

// Every date in the tests is read in UTC, whatever the machine's zone.
const bool utcZone = [] {
    setenv("TZ", "UTC", 1);
    // The C library takes over a changed TZ here; this initializer runs during static
    // initialization.
    tzset();
    return true;
}();

} // namespace

std::int64_t utc(int year, int month, int day, int hour, int minute, int second)
{
    std::tm parts{};
    // tm counts years from 1900 and months from 0: March 2024 becomes tm_year 124 and tm_mon 2.
    // timegm then reads the fields as UTC without consulting the local zone.
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    return static_cast<std::int64_t>(timegm(&parts));
}

SecretStore::ReadResult MemorySecretStore::readSecret(const QString& key)
{
    // Tested before the lookup, so even a key that is held reads as Unavailable, not NotFound,
    // while the store is off.
    if (!available)
        return {Status::Unavailable, {}};
    const auto found = secrets.find(key);
    if (found == secrets.end())
        return {Status::NotFound, {}};
    return {Status::Found, found->second};
}

bool MemorySecretStore::writeSecret(const QString& key, const QString& value)
{
    if (!available)
        return false;
    secrets[key] = value;
    return true;
}

void FakeNetwork::Poll(int flags, bool newRound)
{
    PollListener listener;
    {
        std::lock_guard lock(m_mutex);
        // A round stays due across calls. With pollResult 0, Poll(f, true) then Poll(f, false)
        // count two polls; once pollResult is 1 the next pass reports it and clears the round, and
        // a further Poll(f, false) returns uncounted.
        m_due = m_due || newRound;
        if (!m_due)
            return;
        lastFlags = flags;
        ++polls;
        if (pollResult.load() <= 0)
            return;
        m_due = false;
        listener = m_listener;
    }
    // Called after the lock is released, so the listener may call back into this network, for
    // example for currentStatus, without deadlocking.
    if (listener)
        listener(pollResult.load());
}

void FakeNetwork::SetPollListener(PollListener listener)
{
    std::lock_guard lock(m_mutex);
    m_listener = std::move(listener);
}

std::vector<ControllerStatus> FakeNetwork::currentStatus()
{
    std::lock_guard lock(m_mutex);
    return m_controllers;
}

std::vector<ControllerStatus> FakeNetwork::refreshedStatus()
{
    // Counted without holding the mutex, which currentStatus locks itself and which is not
    // recursive.
    ++refreshes;
    return currentStatus();
}

void FakeNetwork::setControllers(std::vector<ControllerStatus> list)
{
    std::lock_guard lock(m_mutex);
    m_controllers = std::move(list);
}

bool FakePcTasks::SendEmail(QString& error, const StopSignal&)
{
    ++mailAttempts;
    // With mailFailuresLeft at 2, attempts one and two fail and the third succeeds. A success
    // leaves error as the caller passed it.
    if (mailFailuresLeft.load() > 0) {
        --mailFailuresLeft;
        error = QStringLiteral("550 refused");
        return false;
    }
    return true;
}

PublishOutcome FakePcTasks::PublishWebPage(QString& error, const StopSignal&)
{
    ++webAttempts;
    if (webFailuresLeft.load() > 0) {
        --webFailuresLeft;
        error = QStringLiteral("530 login incorrect");
        return PublishOutcome::Failed;
    }
    // Reached only once the set failures are used up, so a pending failure wins over
    // nothingToPublish.
    return nothingToPublish ? PublishOutcome::NothingToPublish : PublishOutcome::Published;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A file that can't be opened gives the same empty result as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

ControllerStatus sampleController(const QString& name, const QString& address, int alarm)
{
    ControllerStatus controller;
    controller.name = name;
    controller.addressText = address;
    controller.alarmState = alarm;
    ModuleStatus module;
    module.variableNames[0] = QStringLiteral("Temp1");
    module.variableNames[1] = QStringLiteral("Temp2");
    module.configuration[0] = 1;
    module.configuration[1] = 1;
    module.values[0] = 215;
    module.values[1] = -32768;
    controller.modules.push_back(module);
    return controller;
}

void ensureCoreApplication()
{
    if (QCoreApplication::instance())
        return;
    // Static because QCoreApplication keeps references to argc and argv, which must outlive it.
    static int argc = 1;
    static char name[] = "shell-test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the clock, so one that already holds succeeds even with a
    // timeout of 0. It runs on the calling thread, about once per 5 ms sleep plus event handling.
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace vireloom::test
