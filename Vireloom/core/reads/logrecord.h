#pragma once

#include <vector>

namespace vireloom {

/// One decoded record of the controller's data log.
struct LogRecord {
    int year = 0; ///< years since 2000, as stored
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    std::vector<int> values; ///< one signed 16-bit value per logged variable
};

} // namespace vireloom
