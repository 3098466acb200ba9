#pragma once
// Request framing: "<", the command number, each argument after one blank, ">". The payload
// requests append their numbers each followed by a blank and then a closing text of their own.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace vireloom {

/// \brief Builds request texts byte for byte as the controllers expect them.
class RequestText {
public:
    /// \brief "<command a1 a2 ...>".
    static std::string format(int command, std::initializer_list<int64_t> arguments = {});

    /// \brief "<command a1 ... " with the trailing blank, for a payload to follow.
    static std::string openPayload(int command, std::initializer_list<int64_t> arguments);

    /// \brief Appends one number and a blank ("%d ").
    static void appendNumber(std::string& request, int64_t value);

    /// \brief Appends each character of \a name as a signed 8-bit decimal and a blank, up to its
    /// first NUL (bytes 0x80 to 0xFF go out as -128 to -1). The caller closes with the final 0.
    static void appendNameCodes(std::string& request, std::string_view name);
};

} // namespace vireloom
