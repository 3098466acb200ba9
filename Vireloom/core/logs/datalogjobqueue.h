#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

#include "datalogjob.h"

namespace vireloom {

/// \brief The jobs waiting for the log writer, oldest first. Bounded: when the writer falls
/// behind for long, the oldest jobs give way.
class DataLogJobQueue {
public:
    explicit DataLogJobQueue(std::size_t capacity = 1000);

    /// \brief Appends a job; true when an older job had to be dropped to make room.
    bool push(DataLogJob job);
    /// \brief A copy of the oldest job (it stays queued while it is written).
    std::optional<DataLogJob> front() const;
    /// \brief Removes the oldest job.
    void popFront();
    std::size_t size() const;

private:
    const std::size_t m_capacity;
    mutable std::mutex m_mutex;
    std::deque<DataLogJob> m_jobs;
};

} // namespace vireloom
