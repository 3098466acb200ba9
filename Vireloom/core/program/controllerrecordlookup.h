#pragma once
// The record of the program editor's controller, found by its name and address as entered.

#include <string>

namespace vireloom {

class Moorwarden;

class ControllerRecordLookup {
public:
    /// \brief The record's index, after one refresh of every controller with \a refreshFlags (on
    /// the calling thread) when it was missing or not yet read; -1 when it is missing still.
    static int FindRefreshed(Moorwarden& network, const std::string& name, const std::string& addressText,
                             int refreshFlags);
    /// \brief Whether the record at \a index holds what its controller told (it answered once).
    static bool InformationRead(const Moorwarden& network, int index);
};

} // namespace vireloom
