#pragma once

#include <QString>
#include <QStringList>

namespace vireloom {

/// \brief Every stored setting of the program, as read at start-up and written back.
/// Values are kept as stored (a hand-edited file may hold anything); the guarded accessors give
/// the value each user may rely on.
struct AppSettings {
    // "Controllers"
    QStringList controllerList;
    int remoteIoPollInterval = 60; ///< "Controllers"/"Poll interval", seconds
    // "PC"
    int dataLogInterval = 60; ///< "PC"/"Poll interval", minutes
    int timeout = 10;
    bool dataLogOn = false;
    bool dailyFile = true;
    int fileHour = 0;
    int fileFormat = 1;
    QString logFolder;
    QString codeWizardFolder;
    bool periodicEmailOn = false;
    bool periodicPublishOn = false;
    // "E-mail"
    int emailPeriod = 24;
    QString mailingList;
    QString mailServer;
    QString mailSender;
    bool attachLogFile = false;
    bool useMapi = false;
    QString mailProgram = QStringLiteral("/usr/sbin/sendmail"); ///< the sendmail-compatible program of "Use MAPI"
    // "PC" publishing values
    bool publishLocalWeb = false;
    bool publishRemoteWeb = false;
    QString localWebPath;
    // "FTP"
    int publishPeriod = 24;
    bool htmlPage = false;
    QString ftpServer;
    QString ftpUserName;
    QString ftpPassword; ///< clear text in memory only; never logged or shown
    QString ftpPath;

    /// \brief The Remote I/O poll interval; 60 for a stored value of 0 or less.
    int guardedRemoteIoPollInterval() const;
    /// \brief The PC data-log interval clamped to 1..60 minutes.
    int guardedDataLogInterval() const;
    /// \brief The hour of the new data-log file; 0 for a value outside 0..23.
    int guardedFileHour() const;
    /// \brief The e-mail period in hours; 24 unless one of the offered periods.
    int guardedEmailPeriod() const;
    /// \brief The publishing period in hours; 24 unless one of the offered periods.
    int guardedPublishPeriod() const;
    /// \brief True when the data log is tab-separated ("File format" 2), else comma-separated.
    bool tabSeparatedDataLog() const { return fileFormat == 2; }
    /// \brief True when any unattended PC task is on (the shut-down asks first).
    bool anyPcTaskOn() const { return dataLogOn || periodicEmailOn || periodicPublishOn; }

    /// \brief A period of hours as the schedules accept it: 1, 2, 3, 4, 6, 8, 12 or 24, else 24.
    static int guardedPeriod(int hours);

    bool operator==(const AppSettings&) const = default;
};

} // namespace vireloom
