/*
 * Guards one settings object with a mutex; readers get a copy.
 */
#include "livesettings.h"

namespace vireloom {

AppSettings LiveSettings::snapshot() const
{
    std::lock_guard lock(m_mutex);
    return m_settings;
}

void LiveSettings::replace(const AppSettings& settings)
{
    std::lock_guard lock(m_mutex);
    m_settings = settings;
}

// The change runs under the lock, so no other writer can come between its read and write.
void LiveSettings::update(const std::function<void(AppSettings&)>& change)
{
    std::lock_guard lock(m_mutex);
    change(m_settings);
}

} // namespace vireloom
