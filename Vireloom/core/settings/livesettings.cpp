#include "livesettings.h"

#include <type_traits>

namespace vireloom {

namespace {

QString ownCopy(const QString& text)
{
    return QString(text.constData(), text.size());
}

// Every string is given a buffer of its own while the lock is held. A buffer shared between
// threads is released by whichever lets go last, inside Qt, where ThreadSanitizer cannot see the
// reference count and reports a race that is not there.
void ownStrings(AppSettings& settings)
{
    forEachSetting(settings, [](const char*, const char*, auto&& field) {
        using Field = std::remove_cvref_t<decltype(field)>;
        if constexpr (std::is_same_v<Field, QString>)
            field = ownCopy(field);
        else if constexpr (std::is_same_v<Field, SecretSetting<QString>>)
            field.text = ownCopy(field.text);
    });
    QStringList entries;
    for (const QString& entry : settings.controllerList)
        entries.append(ownCopy(entry));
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
