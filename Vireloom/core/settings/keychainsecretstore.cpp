/*
 * Reads and writes secrets through QtKeychain's asynchronous jobs while looking synchronous to the
 * caller. Both operations build a job and hand it to one helper, which runs a local event loop
 * until the job finishes or the time limit passes. A timeout counts as a failure, just as a store
 * error does.
 */
#include "keychainsecretstore.h"

#include <functional>

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

#include "core/product/productinfo.h"

namespace vireloom {

namespace {

constexpr int storeAnswerLimitMs = 5000;

struct JobOutcome {
    bool finished = false;
    QKeychain::Error error = QKeychain::OtherError;
    QString text;
};

// Starts the job (it deletes itself when done, even after we stopped waiting) and waits for it.
JobOutcome runJob(QKeychain::Job* job, const std::function<QString()>& readText)
{
    JobOutcome outcome;
    QEventLoop loop;
    // The loop is also the connection's context: once this function returns after a timeout, a
    // late answer no longer runs the lambda, whose captured locals are gone.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        outcome.finished = true;
        outcome.error = job->error();
        outcome.text = readText();
        loop.quit();
    });
    QTimer::singleShot(storeAnswerLimitMs, &loop, &QEventLoop::quit);
    job->setAutoDelete(true);
    job->start();
    // A quit() before exec() has no effect, so a job that finished inside start() would otherwise
    // wait out the timer.
    if (!outcome.finished)
        loop.exec();
    return outcome;
}

} // namespace

SecretStore::ReadResult KeychainSecretStore::readSecret(const QString& key)
{
    auto* job = new QKeychain::ReadPasswordJob(ProductInfo::application());
    job->setKey(key);
    const JobOutcome outcome = runJob(job, [job] { return job->textData(); });
    if (!outcome.finished)
        return {Status::Unavailable, {}};
    if (outcome.error == QKeychain::NoError)
        return {Status::Found, outcome.text};
    if (outcome.error == QKeychain::EntryNotFound)
        return {Status::NotFound, {}};
    return {Status::Unavailable, {}};
}

bool KeychainSecretStore::writeSecret(const QString& key, const QString& value)
{
    auto* job = new QKeychain::WritePasswordJob(ProductInfo::application());
    job->setKey(key);
    job->setTextData(value);
    const JobOutcome outcome = runJob(job, [] { return QString(); });
    return outcome.finished && outcome.error == QKeychain::NoError;
}

} // namespace vireloom
