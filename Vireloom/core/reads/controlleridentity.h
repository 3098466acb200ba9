#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vireloom {

class ControllerLink;

/// The identity a controller reports with request 16: three "key : value" lines, name, version, HID.
class ControllerIdentity {
public:
    std::string name;
    uint32_t hid = 0;
    std::string version;

    /// \brief Asks the controller; the response time in ms (at least 1) for a well-formed answer,
    /// 0 for a malformed one, minus the time waited when none came. The outputs change only on success.
    static int Request(ControllerLink& link, ControllerIdentity& identity);
    /// \brief Reads the answer's name, version and HID; false when the HID is not a whole hexadecimal number.
    static bool Parse(std::string_view reply, ControllerIdentity& identity);
};

} // namespace vireloom
