#include "ftppasswordvault.h"

#include "passwordscramble.h"

namespace vireloom {

FtpPasswordVault::FtpPasswordVault(SecretStore& store)
    : m_store(store)
{
}

// A stored "community" text is either an older file's password or the fallback form of a run
// without a secret store; either way it is the newest value, so it wins over the store's.
QString FtpPasswordVault::load(const QString& storedCommunity, QStringList& notices)
{
    if (storedCommunity.isEmpty()) {
        const SecretStore::ReadResult secret = m_store.readSecret(secretKey());
        return secret.status == SecretStore::Status::Found ? secret.value : QString();
    }
    const auto password = PasswordScramble::unscramble(storedCommunity.toStdString());
    if (!password) {
        notices << QStringLiteral("The FTP password in the settings file is damaged; it has been cleared.");
        return {};
    }
    const QString clear = QString::fromUtf8(password->data(), static_cast<qsizetype>(password->size()));
    m_store.writeSecret(secretKey(), clear);
    return clear;
}

QString FtpPasswordVault::save(const QString& password, QStringList& notices)
{
    if (m_store.writeSecret(secretKey(), password))
        return {};
    if (password.isEmpty())
        return {};
    if (!m_fallbackNoticeGiven) {
        notices << QStringLiteral("No secret store is running: the FTP password is kept scrambled in the "
                                  "settings file, readable by this user only.");
        m_fallbackNoticeGiven = true;
    }
    return QString::fromStdString(PasswordScramble::scramble(password.toUtf8().toStdString()));
}

} // namespace vireloom
