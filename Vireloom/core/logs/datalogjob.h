#pragma once

#include <cstdint>

#include <QString>

namespace vireloom {

/// \brief One PC data-log run to write: the time of the tick and the file it goes to.
struct DataLogJob {
    std::int64_t stamp = 0;
    QString fileName;
};

} // namespace vireloom
