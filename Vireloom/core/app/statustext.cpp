/*
 * Guards one text with a mutex so that set and get never overlap.
 */
#include "statustext.h"

namespace vireloom {

void StatusText::set(const QString& text)
{
    std::lock_guard lock(m_mutex);
    m_text = text;
}

QString StatusText::get() const
{
    std::lock_guard lock(m_mutex);
    return m_text;
}

} // namespace vireloom
