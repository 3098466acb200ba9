#pragma once
// The controllers the add-and-scan dialog collected, and their resolution: each one is asked for
// its name with the identity request and becomes the controller entry "name (address)".
//
// The address of an entry is always the one the user typed or the one the scan answer came from;
// a name, from the scan or from the identity reply, never supplies it: it is made fit for an entry
// first (a name holding "(10.0.0.9)" would otherwise redirect the entry to that host).

#include <string>
#include <vector>

namespace vireloom {

class Moorwarden;

class FoundControllers {
public:
    void Clear() { m_found.clear(); }
    /// \brief What the user typed: an address, a host name, or a whole entry "name (address)"
    /// (then its address part is asked).
    void AddTyped(const std::string& text);
    /// \brief A line of the scan list, "name (a.b.c.d)" with the sender's address in the last
    /// parentheses.
    void AddScanAnswer(const std::string& entry);

    /// \brief The entries as collected, or as resolved after AddFoundControllers.
    std::vector<std::string> Entries() const;
    /// \brief Appends every entry to \a out; the number of entries.
    int GetFoundControllers(std::vector<std::string>& out) const;
    /// \brief Asks every entry's controller for its name (request 16, 3000 ms, three tries) and
    /// rewrites the entry as "name (address)", "blank_name (address)" when no reply came. 1 when
    /// every entry answered (also for none), else 0.
    int AddFoundControllers(Moorwarden& records);

private:
    struct Found {
        std::string entry;
        std::string address; ///< where the identity request goes
    };

    std::vector<Found> m_found;
};

} // namespace vireloom
