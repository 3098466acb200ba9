#pragma once
// The controller entry text "name (address)": how a controller is kept in the controller list,
// the settings, the list windows and the name messages.

#include <string>

namespace vireloom {

class ControllerEntry {
public:
    /// The name written for an empty one, so the entry still parses into two parts.
    static constexpr const char* BlankName = "blank_name";

    static std::string Format(const std::string& name, const std::string& addressText);
    /// Splits at blanks and parentheses: name and address; false when the entry holds no token
    /// (then the address is left as it was).
    static bool Parse(const std::string& entry, std::string& name, std::string& addressText);
    /// As the list operations read an entry: a bare address gives an empty name and the whole entry
    /// as the address text.
    static void Split(const std::string& entry, std::string& name, std::string& addressText);
    /// Names compare equal when they are equal, or when one is empty and the other "blank_name".
    static bool SameName(const std::string& a, const std::string& b);
};

} // namespace vireloom
