#include "serialports.h"

#include <algorithm>
#include <charconv>

#include "VireloomTty.h"

namespace vireloom {

std::string SerialPorts::PortName(int port)
{
    return "COMM " + std::to_string(port);
}

// Each port is opened and closed again: a port that is there but held by another program is
// not offered.
int SerialPorts::ListSerialPorts(std::vector<std::string>& names)
{
    names.clear();
    for (int port = FirstPort; port <= LastPort; ++port) {
        rTtySetPort(port);
        if (rTtyConnect() != 0) {
            names.push_back(PortName(port));
            rTtyDisconnect();
        }
    }
    return static_cast<int>(names.size());
}

int SerialPorts::ParsePortNumber(const std::string& name)
{
    const size_t blank = name.find(' ');
    if (blank == std::string::npos)
        return -1;
    const char* first = name.data() + blank + 1;
    const char* last = name.data() + name.size();
    int port = -1;
    const auto [end, error] = std::from_chars(first, last, port);
    return error == std::errc() && end != first ? port : -1;
}

int SerialPorts::ClampPort(int port)
{
    return std::clamp(port, FirstPort, LastPort);
}

} // namespace vireloom
