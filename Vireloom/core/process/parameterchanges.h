#pragma once

#include <vector>

namespace vireloom {

/// \brief One parameter to write: its number and the 16 bits that travel (0..65535).
struct ParameterWrite {
    int position = 0;
    int value = 0;
};

/// \brief Which parameters the editor's OK writes: those whose 16 bits the user changed (by
/// typing or from a file) since the editor read them, never one that merely moved on the
/// controller meanwhile.
class ParameterChanges {
public:
    /// \brief The writes for the values \a edited against the values \a read at the editor's fill.
    static std::vector<ParameterWrite> Edited(const std::vector<int>& read, const std::vector<int>& edited);
    /// \brief The value the controller holds after a write of these 16 bits (its variables are signed).
    static int Stored(int written);
};

} // namespace vireloom
