#include "statustext.h"

namespace vireloom {

// The text is kept in a buffer of its own and handed out the same way: a buffer shared between
// threads is released by whichever lets go last, inside Qt, where ThreadSanitizer cannot see the
// reference count (and so reports a race that is not there).
void StatusText::set(const QString& text)
{
    QString own(text.constData(), text.size());
    std::lock_guard lock(m_mutex);
    m_text.swap(own);
}

QString StatusText::get() const
{
    std::lock_guard lock(m_mutex);
    return QString(m_text.constData(), m_text.size());
}

} // namespace vireloom
