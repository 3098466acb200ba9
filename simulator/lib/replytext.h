#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vireloom::sim {

// The controller's reply texts. Nothing may stand between or around groups: the PC compares
// whole texts and splits names at blanks.
class ReplyText {
public:
    static std::string ok() { return "<OK>"; }
    static std::string notReady() { return "< ! >"; }
    static std::string nothingReady() { return "<>"; }
    static std::string rejected() { return "<?>"; }
    static std::string refused() { return "<ERR>"; }
    static std::string moduleError() { return "<!>"; }

    static std::string group(std::string_view content);
    static std::string decimalGroup(std::span<const long> numbers);
    static std::string hexGroup(std::span<const long> numbers);
    static std::string hex(unsigned long value);
    static std::string hid(uint32_t value);
};

} // namespace vireloom::sim
