#include "livesettings.h"

namespace vireloom {

namespace {

// Every string is given a buffer of its own while the lock is held. A buffer shared between
// threads is released by whichever lets go last, inside Qt, where ThreadSanitizer cannot see the
// reference count and reports a race that is not there.
void ownStrings(AppSettings& settings)
{
    for (QString* text : {&settings.logFolder, &settings.codeWizardFolder, &settings.mailingList, &settings.mailServer,
                          &settings.mailSender, &settings.localWebPath, &settings.ftpServer, &settings.ftpUserName,
                          &settings.ftpPassword, &settings.ftpPath})
        *text = QString(text->constData(), text->size());
    QStringList entries;
    for (const QString& entry : settings.controllerList)
        entries.append(QString(entry.constData(), entry.size()));
    settings.controllerList = entries;
}

} // namespace

AppSettings LiveSettings::snapshot() const
{
    std::lock_guard lock(m_mutex);
    AppSettings copy = m_settings;
    ownStrings(copy);
    return copy;
}

void LiveSettings::replace(const AppSettings& settings)
{
    std::lock_guard lock(m_mutex);
    m_settings = settings;
    ownStrings(m_settings);
}

void LiveSettings::update(const std::function<void(AppSettings&)>& change)
{
    std::lock_guard lock(m_mutex);
    change(m_settings);
    ownStrings(m_settings);
}

} // namespace vireloom
