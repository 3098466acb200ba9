#pragma once

#include "mailsettings.h"
#include "websettings.h"

#include <QString>

namespace vireloom {

/// The settings of the unattended PC tasks, as the settings dialogs edit them.
struct PcTaskSettings {
    bool dataLog = false;        ///< "PC"/"Log"
    int logInterval = 1;         ///< "PC"/"Poll interval", minutes 1..60
    int fileFormat = 1;          ///< "PC"/"File format": 1 comma, 2 tab
    QString logFolder;           ///< "PC"/"Log folder"
    bool dailyFile = false;      ///< "PC"/"Dayly file"
    int fileHour = 0;            ///< "PC"/"File time", 0..23
    bool periodicEmail = false;  ///< "PC"/"e-Mail"
    bool periodicWeb = false;    ///< "PC"/"Web"
    int emailPeriod = 24;        ///< "E-mail"/"Period", hours
    int webPeriod = 24;          ///< "FTP"/"Period", hours
    MailSettings mail;
    WebSettings web;
};

} // namespace vireloom
