#pragma once

#include <map>
#include <string>

namespace vireloom {

// Which device a port number stands for. By default 1..8 are /dev/ttyS0..7, 9..16 /dev/ttyUSB0..7
// and 17..24 /dev/ttyACM0..7. VIRELOOM_SERIAL_PORTS ("1=/path/a,3=/path/b"), when set, replaces
// that map whole, so that tests and the demo reach only the pseudo-terminals of the simulator and
// never the machine's own ports; set but empty, no port exists.
class SerialPortMap {
public:
    static constexpr int FirstPort = 1;
    static constexpr int LastPort = 255;

    /// The device path of port \a port; empty when no device stands for it.
    static std::string PathOf(int port);

private:
    static std::string DefaultPath(int port);
    static std::map<int, std::string> ParseOverride(const std::string& text);
};

} // namespace vireloom
