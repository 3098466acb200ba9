#pragma once

#include "clock.h"

namespace vireloom {

/// \brief The machine's own clock.
class SystemClock final : public Clock {
public:
    std::int64_t now() const override;
};

} // namespace vireloom
