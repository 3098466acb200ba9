#pragma once
// Fakes and helpers the shell tests share: a settable clock, an in-memory secret store, a network
// and PC tasks whose answers the test sets, and a temporary folder. Time zone UTC throughout.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include <QString>
#include <QTemporaryDir>

#include "core/settings/secretstore.h"
#include "core/shell/pctaskrunner.h"
#include "core/status/controllerstatus.h"
#include "core/status/networkhost.h"
#include "core/time/clock.h"

namespace vireloom::test {

/// A clock the test sets; thread-safe.
class FakeClock final : public Clock {
public:
    explicit FakeClock(std::int64_t start = 0) : m_now(start) {}
    std::int64_t now() const override { return m_now.load(); }
    void set(std::int64_t stamp) { m_now = stamp; }
    void advance(std::int64_t seconds) { m_now += seconds; }

private:
    std::atomic<std::int64_t> m_now;
};

/// The stamp of a UTC calendar time.
std::int64_t utc(int year, int month, int day, int hour, int minute, int second = 0);

/// A secret store in memory; `available` false behaves as when no store runs.
class MemorySecretStore final : public SecretStore {
public:
    ReadResult readSecret(const QString& key) override;
    bool writeSecret(const QString& key, const QString& value) override;

    bool available = true;
    std::map<QString, QString> secrets;
};

/// A network whose poll result, alarm and controllers the test sets; counts its polls. A poll asked
/// stays due, and is polled again every pass, until one gives a result above 0 (told to the listener).
class FakeNetwork : public NetworkHost {
public:
    void Poll(int flags, bool newRound) override;
    void SetPollListener(PollListener listener) override;
    void StopPolling() override {}
    bool AnyAlarm() override { return alarm.load(); }
    std::vector<ControllerStatus> currentStatus() override;
    std::vector<ControllerStatus> refreshedStatus() override;
    void setControllers(std::vector<ControllerStatus> list);

    std::atomic<int> pollResult{1};
    std::atomic<int> polls{0};
    std::atomic<int> lastFlags{0};
    std::atomic<int> refreshes{0};
    std::atomic<bool> alarm{false};

private:
    std::mutex m_mutex;
    std::vector<ControllerStatus> m_controllers;
    PollListener m_listener;
    bool m_due = false;
};

/// PC tasks that fail a set number of times, then succeed; counts the attempts.
class FakePcTasks final : public PcTaskRunner {
public:
    bool SendEmail(QString& error, const StopSignal& stop) override;
    PublishOutcome PublishWebPage(QString& error, const StopSignal& stop) override;

    std::atomic<int> mailFailuresLeft{0};
    std::atomic<int> webFailuresLeft{0};
    std::atomic<bool> nothingToPublish{false}; ///< no destination: a success that published nothing
    std::atomic<int> mailAttempts{0};
    std::atomic<int> webAttempts{0};
};

/// The whole content of a file.
QByteArray readAll(const QString& path);

/// One controller with one module for the status-line and data-log tests.
ControllerStatus sampleController(const QString& name, const QString& address, int alarm);

/// A QCoreApplication for the tests that need an event loop (made once).
void ensureCoreApplication();

/// Waits (turning the event loop) until the condition holds or the time is up.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

} // namespace vireloom::test
