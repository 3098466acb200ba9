#include "settingsstore.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <type_traits>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "core/product/productinfo.h"

namespace vireloom {

namespace {

const QString controllerKeyPrefix = QStringLiteral("Controller_");

bool readableOrAbsent(const QString& path)
{
    QFile file(path);
    return !file.exists() || (QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly));
}

// The k of a "Controller_k" key (k written in decimal digits only), or -1 for any other key.
int controllerIndexOf(const QString& key)
{
    if (!key.startsWith(controllerKeyPrefix))
        return -1;
    const QString digits = key.mid(controllerKeyPrefix.size());
    bool isNumber = false;
    const int index = digits.toInt(&isNumber);
    const bool onlyDigits = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) {
        return c >= u'0' && c <= u'9';
    });
    return isNumber && onlyDigits ? index : -1;
}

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

QString keyPath(const char* section, const char* key)
{
    return QString::fromLatin1(section) + u'/' + QString::fromLatin1(key);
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

QString SettingsStore::unreadableNotice(const QString& filePath)
{
    return QStringLiteral("Cannot read the settings file %1. Vireloom runs with its default settings and leaves "
                          "the file as it is.")
        .arg(QDir::toNativeSeparators(filePath));
}

std::optional<AppSettings> SettingsStore::read(QStringList& notices)
{
    QSettings file(m_filePath, QSettings::IniFormat);
    // A file that is there but cannot be read (or parsed) holds the user's list and folders: writing
    // defaults over it at the end would lose them.
    if (file.status() != QSettings::NoError) {
        m_unreadable = true;
        notices << unreadableNotice(m_filePath);
        return std::nullopt;
    }
    AppSettings settings;
    readControllers(file, settings);
    // A missing or unreadable value keeps the field's default.
    forEachSetting(settings, [&](const char* section, const char* key, auto&& field) {
        const QString path = keyPath(section, key);
        using Field = std::remove_cvref_t<decltype(field)>;
        if constexpr (std::is_same_v<Field, int>)
            field = readInt(file, path, field);
        else if constexpr (std::is_same_v<Field, bool>)
            field = readFlag(file, path, field);
        else if constexpr (std::is_same_v<Field, QString>)
            field = file.contains(path) ? readString(file, path) : field;
        else
            field.text = m_password.load(readString(file, path), notices);
    });
    return settings;
}

// Every numbered entry counts, in the order of its number: a gap left by a hand edit or an older
// program must not drop the entries after it (the list is written back without gaps).
void SettingsStore::readControllers(QSettings& file, AppSettings& settings)
{
    file.beginGroup(QStringLiteral("Controllers"));
    std::map<int, QString> numbered;
    for (const QString& key : file.childKeys()) {
        const int index = controllerIndexOf(key);
        if (index < 0)
            continue;
        const QString entry = readString(file, key);
        if (!entry.isEmpty())
            numbered.emplace(index, entry);
    }
    for (const auto& [index, entry] : numbered)
        settings.controllerList << entry;
    file.endGroup();
}

bool SettingsStore::write(const AppSettings& settings, QStringList& notices)
{
    // Sections of other owners (the serial port's "configuration") travel along unchanged, so a
    // file that could not be read, or can no longer be, is left as it is rather than replaced.
    if (m_unreadable || !readableOrAbsent(m_filePath)) {
        notices << QStringLiteral("Cannot read the settings file %1: the settings are not saved over it.")
                       .arg(QDir::toNativeSeparators(m_filePath));
        return false;
    }
    const QString newPath = m_filePath + QStringLiteral("_new");
    QFile::remove(newPath);
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    createPrivateFile(newPath);
    {
        QSettings file(newPath, QSettings::IniFormat);
        const QSettings old(m_filePath, QSettings::IniFormat);
        for (const QString& key : old.allKeys())
            file.setValue(key, old.value(key));
        writeControllers(file, settings);
        forEachSetting(settings, [&](const char* section, const char* key, auto&& field) {
            const QString path = keyPath(section, key);
            using Field = std::remove_cvref_t<decltype(field)>;
            if constexpr (std::is_same_v<Field, bool>)
                writeFlag(file, path, field);
            else if constexpr (std::is_same_v<Field, int> || std::is_same_v<Field, QString>)
                file.setValue(path, field);
            else
                file.setValue(path, m_password.save(field.text, notices));
        });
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
    for (const QString& key : file.childKeys()) {
        if (controllerIndexOf(key) >= count)
            file.remove(key);
    }
    file.endGroup();
}

} // namespace vireloom
