#pragma once

#include <string>

namespace vireloom {

/// The result text of a module synchronisation, from the verified flag and the counts.
class SyncResultText {
public:
    static std::string For(bool verified, int masterCount, int missing, int fresh);
};

} // namespace vireloom
