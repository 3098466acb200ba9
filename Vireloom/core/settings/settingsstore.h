#pragma once

#include <QString>
#include <QStringList>

#include <optional>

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

    /// \brief Every setting; missing values give their defaults, and the controller list holds every
    /// non-empty "Controller_k" entry in the order of k, whatever the gaps. Nothing when the file
    /// exists but cannot be read (a notice says so): the caller must then leave it as it is.
    /// Notices for the event log are appended.
    std::optional<AppSettings> read(QStringList& notices);
    /// \brief The notice of a settings file that exists but cannot be read.
    static QString unreadableNotice(const QString& filePath);
    /// \brief Writes every setting to a new file, checks it, then puts it in place of the old one;
    /// sections this class does not handle are kept. False (with a notice) when it failed.
    bool write(const AppSettings& settings, QStringList& notices);

private:
    static void readControllers(QSettings& file, AppSettings& settings);
    static void writeControllers(QSettings& file, const AppSettings& settings);
    bool replaceFile(const QString& newPath, QStringList& notices) const;

    QString m_filePath;
    FtpPasswordVault m_password;
    // QSettings tells a damaged file only at its first parse in the process: the verdict is kept.
    bool m_unreadable = false;
};

} // namespace vireloom
