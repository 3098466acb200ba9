#pragma once
// How long a controller's log memory lasts: the hours its log area holds at a logging interval,
// and the capacity text the configuration dialogs show. The geometry comes from the controller's
// request-34 reply, so nothing here trusts it: 64-bit arithmetic, no division by zero, results
// kept within 32 bits.

#include <QString>

#include <cstdint>
#include <limits>
#include <optional>

namespace vireloom {

struct LogOptions;

/// \brief Hours of log that the area from \a start to \a end holds with \a loggedCount values per
/// record at interval index 1..7 (5 to 120 minutes); -1 for index 0 (logging stopped) and any
/// other index. \a start and \a end are taken as a 32-bit controller reads them (saturated).
int LogHours(int intervalIndex, int loggedCount, int64_t start, int64_t end);

/// \brief The capacity text: "not logging..." for negative hours, else the variables line, the
/// hours line and, from 24 hours on, the days and hours in parentheses.
QString FormatLogCapacity(int loggedCount, int hours);

/// \brief The capacity text of a request-34 reply at \a intervalIndex, its logged-variable count
/// limited to \a variableLimit; nothing when the reply lacks the start or the end of the area.
std::optional<QString> LogCapacityText(const LogOptions& options, int intervalIndex,
                                       int variableLimit = std::numeric_limits<int>::max());

} // namespace vireloom
