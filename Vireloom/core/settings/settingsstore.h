#pragma once

#include <QString>
#include <QStringList>

#include "appsettings.h"
#include "ftppasswordvault.h"

class QSettings;

namespace vireloom {

/// \brief The settings file ("Vireloom"/"Vireloom", INI, readable by the user only): every key as
/// the program has always spelt it, read once at start-up and written back whole.
class SettingsStore {
public:
    SettingsStore(QString filePath, SecretStore& secrets);

    /// \brief The user's own settings file.
    static QString defaultFilePath();
    QString filePath() const { return m_filePath; }

    /// \brief Every setting; missing values give their defaults, the controller list ends at the
    /// first missing or empty entry. Notices for the event log are appended.
    AppSettings read(QStringList& notices);
    /// \brief Writes every setting to a new file, checks it, then puts it in place of the old one;
    /// sections this class does not handle are kept. False (with a notice) when it failed.
    bool write(const AppSettings& settings, QStringList& notices);

private:
    static void readControllers(QSettings& file, AppSettings& settings);
    static void writeControllers(QSettings& file, const AppSettings& settings);
    bool replaceFile(const QString& newPath, QStringList& notices) const;

    QString m_filePath;
    FtpPasswordVault m_password;
};

} // namespace vireloom
