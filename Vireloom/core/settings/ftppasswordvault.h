#pragma once

#include <QString>
#include <QStringList>

#include "secretstore.h"

namespace vireloom {

/// \brief Where the FTP password is kept: in the secret store when one runs; otherwise, scrambled,
/// in the user-only settings file. A scrambled value found there is moved into the store once.
class FtpPasswordVault {
public:
    explicit FtpPasswordVault(SecretStore& store);

    /// \brief The password, from the settings file's "FTP"/"community" text or from the store.
    /// Notices for the event log are appended (never the password itself).
    QString load(const QString& storedCommunity, QStringList& notices);
    /// \brief Keeps the password; returns the text to store as "FTP"/"community" (empty when the
    /// store took it).
    QString save(const QString& password, QStringList& notices);

    static QString secretKey() { return QStringLiteral("FTP"); }

private:
    SecretStore& m_store;
    bool m_fallbackNoticeGiven = false;
};

} // namespace vireloom
