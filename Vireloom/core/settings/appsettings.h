#pragma once

#include <QString>
#include <QStringList>

#include "pctasksettings.h"

namespace vireloom {

/// \brief Every stored setting of the program, as read at start-up and written back: one shape
/// from the settings file to every window and task. Values are kept as stored (a hand-edited file
/// may hold anything); the guarded accessors give the value each user may rely on.
///
/// A new setting is a field here (or in one of its parts) and one line in forEachSetting() below.
struct AppSettings {
    QStringList controllerList;    ///< "Controllers"/"Controller_<n>"
    int remoteIoPollInterval = 60; ///< "Controllers"/"Poll interval", seconds
    int timeout = 10;              ///< "PC"/"Timeout"
    QString codeWizardFolder;      ///< "PC"/"Code wizard folder"
    PcTaskSettings tasks;

    /// \brief The Remote I/O poll interval; 60 for a stored value of 0 or less.
    int guardedRemoteIoPollInterval() const;

    bool operator==(const AppSettings&) const = default;
};

/// \brief A setting whose stored form is not its value: the FTP password goes to the secret store.
template <typename Text>
struct SecretSetting {
    Text& text;
};

/// \brief Calls visit(section, key, field) for every setting of the file but the controller list:
/// the one place that names each setting's section and key as the program has always spelt them.
/// The field is a reference to an int, a bool (stored as 1 or 0) or a QString of the settings (const
/// when they are), or a SecretSetting.
template <typename Settings, typename Visit>
void forEachSetting(Settings& settings, Visit&& visit)
{
    auto& tasks = settings.tasks;
    visit("Controllers", "Poll interval", settings.remoteIoPollInterval);
    visit("PC", "Poll interval", tasks.logInterval);
    visit("PC", "Timeout", settings.timeout);
    visit("PC", "Log", tasks.dataLog);
    visit("PC", "Dayly file", tasks.dailyFile);
    visit("PC", "File time", tasks.fileHour);
    visit("PC", "File format", tasks.fileFormat);
    visit("PC", "Log folder", tasks.logFolder);
    visit("PC", "Code wizard folder", settings.codeWizardFolder);
    visit("PC", "e-Mail", tasks.periodicEmail);
    visit("PC", "Web", tasks.periodicWeb);
    visit("PC", "Publish local web", tasks.web.publishLocal);
    visit("PC", "Publish remote web", tasks.web.publishRemote);
    visit("PC", "Local web path", tasks.web.localPath);
    visit("E-mail", "Period", tasks.emailPeriod);
    visit("E-mail", "Mailing list", tasks.mail.mailingList);
    visit("E-mail", "Server", tasks.mail.server);
    visit("E-mail", "Sender", tasks.mail.sender);
    visit("E-mail", "Attach log file", tasks.mail.attachLogFile);
    visit("E-mail", "Use MAPI", tasks.mail.useMailProgram);
    visit("E-mail", "Mail program", tasks.mail.mailProgram);
    visit("FTP", "Period", tasks.webPeriod);
    visit("FTP", "HTML", tasks.web.html);
    visit("FTP", "IP", tasks.web.server);
    visit("FTP", "Username", tasks.web.user);
    visit("FTP", "community", SecretSetting{tasks.web.password});
    visit("FTP", "Path", tasks.web.remotePath);
}

} // namespace vireloom
