#include "settingsstore.h"

#include <cstdio>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "productinfo.h"

namespace vireloom {

namespace {

const QString controllerKeyPrefix = QStringLiteral("Controller_");

int readInt(QSettings& file, const QString& key, int fallback)
{
    bool ok = false;
    const int value = file.value(key).toInt(&ok);
    return ok ? value : fallback;
}

bool readFlag(QSettings& file, const QString& key, bool fallback)
{
    return readInt(file, key, fallback ? 1 : 0) != 0;
}

// A hand-edited INI value with an unquoted comma comes back as a list; keep it as one text.
QString readString(QSettings& file, const QString& key)
{
    const QVariant value = file.value(key);
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

// Created readable by the user alone before anything is written, so the file never shows its
// contents to others, not even for a moment.
void createPrivateFile(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void writeFlag(QSettings& file, const QString& key, bool value)
{
    file.setValue(key, value ? 1 : 0);
}

} // namespace

SettingsStore::SettingsStore(QString filePath, SecretStore& secrets)
    : m_filePath(std::move(filePath))
    , m_password(secrets)
{
}

// On Linux the native form is the INI file ~/.config/Vireloom/Vireloom.conf; elsewhere an INI
// file of the same names stands in for the registry.
QString SettingsStore::defaultFilePath()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    const QSettings::Format format = QSettings::NativeFormat;
#else
    const QSettings::Format format = QSettings::IniFormat;
#endif
    return QSettings(format, QSettings::UserScope, ProductInfo::organisation(), ProductInfo::application()).fileName();
}

AppSettings SettingsStore::read(QStringList& notices)
{
    QSettings file(m_filePath, QSettings::IniFormat);
    AppSettings settings;
    readControllers(file, settings);
    readPc(file, settings);
    readEmail(file, settings);
    readFtp(file, settings, notices);
    return settings;
}

void SettingsStore::readControllers(QSettings& file, AppSettings& settings)
{
    file.beginGroup(QStringLiteral("Controllers"));
    for (int index = 0;; ++index) {
        const QString entry = readString(file, controllerKeyPrefix + QString::number(index));
        if (entry.isEmpty())
            break;
        settings.controllerList << entry;
    }
    settings.remoteIoPollInterval = readInt(file, QStringLiteral("Poll interval"), 60);
    file.endGroup();
}

void SettingsStore::readPc(QSettings& file, AppSettings& settings)
{
    file.beginGroup(QStringLiteral("PC"));
    settings.dataLogInterval = readInt(file, QStringLiteral("Poll interval"), 60);
    settings.timeout = readInt(file, QStringLiteral("Timeout"), 10);
    settings.dataLogOn = readFlag(file, QStringLiteral("Log"), false);
    settings.dailyFile = readFlag(file, QStringLiteral("Dayly file"), true);
    settings.fileHour = readInt(file, QStringLiteral("File time"), 0);
    settings.fileFormat = readInt(file, QStringLiteral("File format"), 1);
    settings.logFolder = readString(file, QStringLiteral("Log folder"));
    settings.codeWizardFolder = readString(file, QStringLiteral("Code wizard folder"));
    settings.periodicEmailOn = readFlag(file, QStringLiteral("e-Mail"), false);
    settings.periodicPublishOn = readFlag(file, QStringLiteral("Web"), false);
    settings.publishLocalWeb = readFlag(file, QStringLiteral("Publish local web"), false);
    settings.publishRemoteWeb = readFlag(file, QStringLiteral("Publish remote web"), false);
    settings.localWebPath = readString(file, QStringLiteral("Local web path"));
    file.endGroup();
}

void SettingsStore::readEmail(QSettings& file, AppSettings& settings)
{
    file.beginGroup(QStringLiteral("E-mail"));
    settings.emailPeriod = readInt(file, QStringLiteral("Period"), 24);
    settings.mailingList = readString(file, QStringLiteral("Mailing list"));
    settings.mailServer = readString(file, QStringLiteral("Server"));
    settings.mailSender = readString(file, QStringLiteral("Sender"));
    settings.attachLogFile = readFlag(file, QStringLiteral("Attach log file"), false);
    settings.useMapi = readFlag(file, QStringLiteral("Use MAPI"), false);
    if (file.contains(QStringLiteral("Mail program")))
        settings.mailProgram = readString(file, QStringLiteral("Mail program"));
    file.endGroup();
}

void SettingsStore::readFtp(QSettings& file, AppSettings& settings, QStringList& notices)
{
    file.beginGroup(QStringLiteral("FTP"));
    settings.publishPeriod = readInt(file, QStringLiteral("Period"), 24);
    settings.htmlPage = readFlag(file, QStringLiteral("HTML"), false);
    settings.ftpServer = readString(file, QStringLiteral("IP"));
    settings.ftpUserName = readString(file, QStringLiteral("Username"));
    settings.ftpPassword = m_password.load(readString(file, QStringLiteral("community")), notices);
    settings.ftpPath = readString(file, QStringLiteral("Path"));
    file.endGroup();
}

bool SettingsStore::write(const AppSettings& settings, QStringList& notices)
{
    const QString newPath = m_filePath + QStringLiteral("_new");
    QFile::remove(newPath);
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    createPrivateFile(newPath);
    {
        QSettings file(newPath, QSettings::IniFormat);
        // Sections of other owners (the serial port's "configuration") travel along unchanged.
        QSettings old(m_filePath, QSettings::IniFormat);
        for (const QString& key : old.allKeys())
            file.setValue(key, old.value(key));
        writeControllers(file, settings);
        writePc(file, settings);
        writeEmail(file, settings);
        writeFtp(file, settings, notices);
        writePcPublishing(file, settings);
        file.sync();
        if (file.status() != QSettings::NoError) {
            notices << QStringLiteral("Cannot write the settings file %1.").arg(newPath);
            QFile::remove(newPath);
            return false;
        }
    }
    return replaceFile(newPath, notices);
}

bool SettingsStore::replaceFile(const QString& newPath, QStringList& notices) const
{
    QFile::setPermissions(newPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (std::rename(QFile::encodeName(newPath).constData(), QFile::encodeName(m_filePath).constData()) != 0) {
        notices << QStringLiteral("Cannot replace the settings file %1.").arg(m_filePath);
        QFile::remove(newPath);
        return false;
    }
    return true;
}

// Every entry above the list is removed, however many an older run wrote, so none comes back.
void SettingsStore::writeControllers(QSettings& file, const AppSettings& settings)
{
    file.beginGroup(QStringLiteral("Controllers"));
    const qsizetype count = settings.controllerList.size();
    for (qsizetype index = 0; index < count; ++index)
        file.setValue(controllerKeyPrefix + QString::number(index), settings.controllerList.at(index));
    file.setValue(QStringLiteral("Poll interval"), settings.remoteIoPollInterval);
    for (const QString& key : file.childKeys()) {
        bool numbered = false;
        const int index = key.startsWith(controllerKeyPrefix)
                              ? key.mid(controllerKeyPrefix.size()).toInt(&numbered)
                              : -1;
        if (numbered && index >= count)
            file.remove(key);
    }
    file.endGroup();
}

void SettingsStore::writePc(QSettings& file, const AppSettings& settings)
{
    file.beginGroup(QStringLiteral("PC"));
    file.setValue(QStringLiteral("Poll interval"), settings.dataLogInterval);
    file.setValue(QStringLiteral("Timeout"), settings.timeout);
    writeFlag(file, QStringLiteral("Log"), settings.dataLogOn);
    writeFlag(file, QStringLiteral("Dayly file"), settings.dailyFile);
    file.setValue(QStringLiteral("File time"), settings.fileHour);
    file.setValue(QStringLiteral("File format"), settings.fileFormat);
    file.setValue(QStringLiteral("Log folder"), settings.logFolder);
    file.setValue(QStringLiteral("Code wizard folder"), settings.codeWizardFolder);
    writeFlag(file, QStringLiteral("e-Mail"), settings.periodicEmailOn);
    writeFlag(file, QStringLiteral("Web"), settings.periodicPublishOn);
    file.endGroup();
}

void SettingsStore::writeEmail(QSettings& file, const AppSettings& settings)
{
    file.beginGroup(QStringLiteral("E-mail"));
    file.setValue(QStringLiteral("Period"), settings.emailPeriod);
    file.setValue(QStringLiteral("Mailing list"), settings.mailingList);
    file.setValue(QStringLiteral("Server"), settings.mailServer);
    file.setValue(QStringLiteral("Sender"), settings.mailSender);
    writeFlag(file, QStringLiteral("Attach log file"), settings.attachLogFile);
    writeFlag(file, QStringLiteral("Use MAPI"), settings.useMapi);
    file.setValue(QStringLiteral("Mail program"), settings.mailProgram);
    file.endGroup();
}

void SettingsStore::writeFtp(QSettings& file, const AppSettings& settings, QStringList& notices)
{
    file.beginGroup(QStringLiteral("FTP"));
    file.setValue(QStringLiteral("Period"), settings.publishPeriod);
    writeFlag(file, QStringLiteral("HTML"), settings.htmlPage);
    file.setValue(QStringLiteral("IP"), settings.ftpServer);
    file.setValue(QStringLiteral("Username"), settings.ftpUserName);
    file.setValue(QStringLiteral("community"), m_password.save(settings.ftpPassword, notices));
    file.setValue(QStringLiteral("Path"), settings.ftpPath);
    file.endGroup();
}

void SettingsStore::writePcPublishing(QSettings& file, const AppSettings& settings)
{
    file.beginGroup(QStringLiteral("PC"));
    writeFlag(file, QStringLiteral("Publish local web"), settings.publishLocalWeb);
    writeFlag(file, QStringLiteral("Publish remote web"), settings.publishRemoteWeb);
    file.setValue(QStringLiteral("Local web path"), settings.localWebPath);
    file.endGroup();
}

} // namespace vireloom
