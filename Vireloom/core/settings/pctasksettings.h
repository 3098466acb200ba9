#pragma once

#include "mailsettings.h"
#include "websettings.h"

#include <QString>

namespace vireloom {

/// \brief The settings of the unattended PC tasks: the PC data log, the periodic e-mail and the
/// periodic publishing, as the settings file holds them and the PC-task dialogs edit them. Values are
/// kept as stored (a hand-edited file may hold anything); the guarded accessors give the value each
/// user may rely on.
struct PcTaskSettings {
    bool dataLog = false;        ///< "PC"/"Log"
    int logInterval = 60;        ///< "PC"/"Poll interval", minutes
    int fileFormat = 1;          ///< "PC"/"File format": 1 comma, 2 tab
    QString logFolder;           ///< "PC"/"Log folder"
    bool dailyFile = true;       ///< "PC"/"Dayly file"
    int fileHour = 0;            ///< "PC"/"File time", 0..23
    bool periodicEmail = false;  ///< "PC"/"e-Mail"
    bool periodicWeb = false;    ///< "PC"/"Web"
    int emailPeriod = 24;        ///< "E-mail"/"Period", hours
    int webPeriod = 24;          ///< "FTP"/"Period", hours
    MailSettings mail;
    WebSettings web;

    /// \brief The PC data-log interval clamped to 1..60 minutes.
    int guardedDataLogInterval() const;
    /// \brief The hour of the new data-log file; 0 for a value outside 0..23.
    int guardedFileHour() const;
    /// \brief The e-mail period in hours; 24 unless one of the offered periods.
    int guardedEmailPeriod() const { return guardedPeriod(emailPeriod); }
    /// \brief The publishing period in hours; 24 unless one of the offered periods.
    int guardedWebPeriod() const { return guardedPeriod(webPeriod); }
    /// \brief True when the data log is tab-separated ("File format" 2), else comma-separated.
    bool tabSeparatedDataLog() const { return fileFormat == 2; }
    /// \brief True when any unattended PC task is on (the shut-down asks first).
    bool anyPcTaskOn() const { return dataLog || periodicEmail || periodicWeb; }

    /// \brief A period of hours as the schedules accept it: 1, 2, 3, 4, 6, 8, 12 or 24, else 24.
    static int guardedPeriod(int hours);

    bool operator==(const PcTaskSettings&) const = default;
};

} // namespace vireloom
