/*
 * Holds jobs in a deque that each method reaches under the mutex, so pushing and writing may
 * happen on different threads.
 */
#include "datalogjobqueue.h"

namespace vireloom {

// A capacity of 0 becomes 1, or push would call pop_front on an empty deque.
DataLogJobQueue::DataLogJobQueue(std::size_t capacity)
    : m_capacity(capacity > 0 ? capacity : 1)
{
}

bool DataLogJobQueue::push(DataLogJob job)
{
    std::lock_guard lock(m_mutex);
    // With capacity 3, pushing 4 onto 1, 2, 3 leaves 2, 3, 4.
    const bool full = m_jobs.size() >= m_capacity;
    if (full)
        m_jobs.pop_front();
    m_jobs.push_back(std::move(job));
    return full;
}

std::optional<DataLogJob> DataLogJobQueue::front() const
{
    std::lock_guard lock(m_mutex);
    if (m_jobs.empty())
        return std::nullopt;
    return m_jobs.front();
}

void DataLogJobQueue::popFront()
{
    std::lock_guard lock(m_mutex);
    if (!m_jobs.empty())
        m_jobs.pop_front();
}

std::size_t DataLogJobQueue::size() const
{
    std::lock_guard lock(m_mutex);
    return m_jobs.size();
}

} // namespace vireloom
