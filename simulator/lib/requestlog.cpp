#include "requestlog.h"

#include <algorithm>
#include <utility>

namespace vireloom::sim {

/*! \brief Enters one processed request and wakes those waiting. */
void RequestLog::add(LoggedRequest entry)
{
    {
        std::lock_guard lock(m_mutex);
        m_entries.push_back(std::move(entry));
    }
    m_grown.notify_all();
}

/*! \brief A copy of every entry so far. */
std::vector<LoggedRequest> RequestLog::entries() const
{
    std::lock_guard lock(m_mutex);
    return m_entries;
}

/*! \brief The request texts (NUL dropped) that controller \a controller received, in order. */
std::vector<std::string> RequestLog::texts(int controller) const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::string> texts;
    for (const LoggedRequest &entry : m_entries)
        if (entry.controller == controller)
            texts.push_back(entry.text());
    return texts;
}

size_t RequestLog::size() const
{
    std::lock_guard lock(m_mutex);
    return m_entries.size();
}

void RequestLog::clear()
{
    std::lock_guard lock(m_mutex);
    m_entries.clear();
}

/*! \brief Hands over every entry so far and empties the log (for a long-running simulator). */
std::vector<LoggedRequest> RequestLog::takeAll()
{
    std::lock_guard lock(m_mutex);
    return std::exchange(m_entries, {});
}

/*! \brief Waits until \a count requests in all have been processed; false on time-out. */
bool RequestLog::waitForSize(size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_mutex);
    return m_grown.wait_for(lock, timeout, [&] { return m_entries.size() >= count; });
}

/*! \brief How many requests with command number \a command controller \a controller received. */
int RequestLog::count(int controller, int command) const
{
    std::string prefix = "<";
    prefix += std::to_string(command);
    std::lock_guard lock(m_mutex);
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(), [&](const LoggedRequest &entry) {
        const std::string text = entry.text();
        return entry.controller == controller && text.starts_with(prefix)
            && (text.size() == prefix.size() || text[prefix.size()] == ' ' || text[prefix.size()] == '>');
    }));
}

/*! \brief Waits until \a done holds for the entries so far (checked under the log's lock). */
bool RequestLog::waitUntil(const std::function<bool(const std::vector<LoggedRequest> &)> &done,
                           std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_mutex);
    return m_grown.wait_for(lock, timeout, [&] { return done(m_entries); });
}

/*! \brief How many requests strict mode flagged. */
int RequestLog::malformedCount() const
{
    std::lock_guard lock(m_mutex);
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(),
                                          [](const LoggedRequest &entry) { return !entry.wellFormed; }));
}

} // namespace vireloom::sim
