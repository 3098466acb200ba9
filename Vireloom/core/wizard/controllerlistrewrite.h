#pragma once
// The application's controller list written anew from the records, and the records rebuilt from it:
// how the wizard removes a controller.

#include <string>
#include <vector>

namespace vireloom {

class Moorwarden;

class ControllerListRewrite {
public:
    /// \brief The entries of every record but \a leftOut, in record order, written with the entry
    /// formatter: a controller without a name keeps an entry that parses ("blank_name (address)").
    static std::vector<std::string> EntriesWithout(const Moorwarden& records, int leftOut);
    /// \brief Removes record \a index: the application's list becomes the entries of the others
    /// and the records are rebuilt from it (the list operations take the records' locks and wait for
    /// a running poll). False for an index outside the list.
    static bool Remove(Moorwarden& records, int index);
};

} // namespace vireloom
