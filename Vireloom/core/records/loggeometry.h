#pragma once
// The data-log settings and geometry of a controller, as request 34 reports them.

namespace vireloom {

struct LogGeometry {
    int logFlags = 0;       ///< bit 7 of the low byte: the log has wrapped
    int loggedCount = 0;    ///< 16-bit values per record
    int recordCount = 0;
    int recordSize = 5;     ///< 5 bytes plus 2 per logged value
    int logStart = 0;
    int logEnd = 0;         ///< one past the last byte of the log area
    int writeAddress = 0;
};

} // namespace vireloom
