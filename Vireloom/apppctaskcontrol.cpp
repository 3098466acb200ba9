#include "apppctaskcontrol.h"

#include "managerapp.h"

namespace vireloom {

AppPcTaskControl::AppPcTaskControl(ManagerApp& app)
    : m_app(app)
{
}

PcTaskSettings AppPcTaskControl::fromAppSettings(const AppSettings& settings)
{
    PcTaskSettings tasks;
    tasks.dataLog = settings.dataLogOn;
    tasks.logInterval = settings.dataLogInterval;
    tasks.fileFormat = settings.fileFormat;
    tasks.logFolder = settings.logFolder;
    tasks.dailyFile = settings.dailyFile;
    tasks.fileHour = settings.fileHour;
    tasks.periodicEmail = settings.periodicEmailOn;
    tasks.periodicWeb = settings.periodicPublishOn;
    tasks.emailPeriod = settings.emailPeriod;
    tasks.webPeriod = settings.publishPeriod;
    tasks.mail.useMailProgram = settings.useMapi;
    tasks.mail.attachLogFile = settings.attachLogFile;
    tasks.mail.mailingList = settings.mailingList;
    tasks.mail.server = settings.mailServer;
    tasks.mail.sender = settings.mailSender;
    tasks.mail.mailProgram = settings.mailProgram;
    tasks.web.publishLocal = settings.publishLocalWeb;
    tasks.web.publishRemote = settings.publishRemoteWeb;
    tasks.web.html = settings.htmlPage;
    tasks.web.localPath = settings.localWebPath;
    tasks.web.server = settings.ftpServer;
    tasks.web.user = settings.ftpUserName;
    tasks.web.password = settings.ftpPassword;
    tasks.web.remotePath = settings.ftpPath;
    return tasks;
}

void AppPcTaskControl::toAppSettings(const PcTaskSettings& tasks, AppSettings& settings)
{
    settings.dataLogOn = tasks.dataLog;
    settings.dataLogInterval = tasks.logInterval;
    settings.fileFormat = tasks.fileFormat;
    settings.logFolder = tasks.logFolder;
    settings.dailyFile = tasks.dailyFile;
    settings.fileHour = tasks.fileHour;
    settings.periodicEmailOn = tasks.periodicEmail;
    settings.periodicPublishOn = tasks.periodicWeb;
    settings.emailPeriod = tasks.emailPeriod;
    settings.publishPeriod = tasks.webPeriod;
    settings.useMapi = tasks.mail.useMailProgram;
    settings.attachLogFile = tasks.mail.attachLogFile;
    settings.mailingList = tasks.mail.mailingList;
    settings.mailServer = tasks.mail.server;
    settings.mailSender = tasks.mail.sender;
    settings.mailProgram = tasks.mail.mailProgram;
    settings.publishLocalWeb = tasks.web.publishLocal;
    settings.publishRemoteWeb = tasks.web.publishRemote;
    settings.htmlPage = tasks.web.html;
    settings.localWebPath = tasks.web.localPath;
    settings.ftpServer = tasks.web.server;
    settings.ftpUserName = tasks.web.user;
    settings.ftpPassword = tasks.web.password;
    settings.ftpPath = tasks.web.remotePath;
}

PcTaskSettings AppPcTaskControl::pcTaskSettings() const
{
    return fromAppSettings(m_app.settings());
}

void AppPcTaskControl::setPcTaskSettings(const PcTaskSettings& tasks)
{
    // The other settings stay as the application holds them at this moment.
    AppSettings settings = m_app.settings();
    toAppSettings(tasks, settings);
    m_app.applySettings(settings);
}

int AppPcTaskControl::requestEmailNow(QString&)
{
    m_app.requestEmailNow();
    return 1;
}

int AppPcTaskControl::requestPublishNow(QString&)
{
    m_app.requestPublishNow();
    return 1;
}

} // namespace vireloom
