/*
 * Compares parameter values by their low 16 bits, so -1 read and 65535 edited give no write.
 */
#include "parameterchanges.h"

#include <cstddef>
#include <cstdint>

namespace vireloom {

std::vector<ParameterWrite> ParameterChanges::Edited(const std::vector<int>& read, const std::vector<int>& edited)
{
    std::vector<ParameterWrite> writes;
    for (std::size_t i = 0; i < edited.size(); ++i) {
        const int bits = edited[i] & 0xFFFF;
        // An index beyond the values read has nothing to compare with and is written.
        if (i >= read.size() || (read[i] & 0xFFFF) != bits)
            writes.push_back(ParameterWrite{static_cast<int>(i), bits});
    }
    return writes;
}

int ParameterChanges::Stored(int written)
{
    // For example, 65535 gives -1.
    return static_cast<int16_t>(static_cast<uint16_t>(written));
}

} // namespace vireloom
