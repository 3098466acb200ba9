#pragma once
// The access levels a controller's passwords open, as bits of a level mask.

namespace vireloom {

enum AccessLevel : int {
    AccessReadValues = 1,
    AccessWriteValues = 2,
    AccessLogProgram = 4,
};

} // namespace vireloom
