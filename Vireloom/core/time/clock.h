#pragma once

#include <cstdint>

namespace vireloom {

/// \brief The time source of the schedules and of every stamped file, so tests can set the time.
class Clock {
public:
    virtual ~Clock() = default;
    /// \brief Seconds since 1970 (UTC).
    virtual std::int64_t now() const = 0;
};

} // namespace vireloom
