#include "serialportmap.h"

#include <charconv>
#include <cstdlib>

namespace vireloom {

namespace {

constexpr int PortsPerKind = 8;

struct DeviceKind {
    int firstPort;
    const char* prefix;
};

constexpr DeviceKind DeviceKinds[] = {{1, "/dev/ttyS"}, {9, "/dev/ttyUSB"}, {17, "/dev/ttyACM"}};

std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

/// \brief The device path of a port number; empty when none stands for it.
std::string SerialPortMap::PathOf(int port)
{
    if (port < FirstPort || port > LastPort)
        return {};
    // Read at every call: cheap next to opening a device, and a test may change it.
    const char* override = std::getenv("VIRELOOM_SERIAL_PORTS");
    if (override == nullptr)
        return DefaultPath(port);
    const std::map<int, std::string> ports = ParseOverride(override);
    const auto found = ports.find(port);
    return found == ports.end() ? std::string() : found->second;
}

std::string SerialPortMap::DefaultPath(int port)
{
    for (const DeviceKind& kind : DeviceKinds) {
        if (port >= kind.firstPort && port < kind.firstPort + PortsPerKind)
            return kind.prefix + std::to_string(port - kind.firstPort);
    }
    return {};
}

// Entries that do not read as NUMBER=ABSOLUTE-PATH are left out rather than guessed at.
std::map<int, std::string> SerialPortMap::ParseOverride(const std::string& text)
{
    std::map<int, std::string> ports;
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            comma = text.size();
        const std::string entry = Trimmed(text.substr(start, comma - start));
        const size_t equals = entry.find('=');
        int port = 0;
        if (equals != std::string::npos) {
            const std::string number = Trimmed(entry.substr(0, equals));
            const std::string path = Trimmed(entry.substr(equals + 1));
            const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), port);
            const bool valid = error == std::errc() && end == number.data() + number.size() && port >= FirstPort &&
                               port <= LastPort && !path.empty() && path.front() == '/';
            if (valid)
                ports[port] = path;
        }
        start = comma + 1;
    }
    return ports;
}

} // namespace vireloom
