#pragma once
// The serial ports as the user picks them: "COMM %d" names for the port numbers 1 to 255 that
// the serial library can open.

#include <string>
#include <vector>

namespace vireloom {

class SerialPorts {
public:
    static constexpr int FirstPort = 1;
    static constexpr int LastPort = 255;
    /// The board's speed code for the serial library.
    static constexpr int BoardSpeedCode = 2;

    /// \brief "COMM %d".
    static std::string PortName(int port);
    /// \brief Fills \a names with the name of every port that opens; the number of names.
    static int ListSerialPorts(std::vector<std::string>& names);
    /// \brief The number after the first blank of a port name; -1 when there is none.
    static int ParsePortNumber(const std::string& name);
    /// \brief A stored port number brought into 1..255.
    static int ClampPort(int port);
};

} // namespace vireloom
