#pragma once
// What the serial set-up needs of the application: the controller records, the stored serial
// port, the PC's neighbour cache and the event log.

#include <QString>

#include <cstdint>

namespace vireloom {

class Moorwarden;

class SerialSetupServices {
public:
    virtual ~SerialSetupServices() = default;
    /// The records whose access the set-up resets after a write.
    virtual Moorwarden& Records() = 0;
    /// "configuration" / "serial port" as stored (default 1).
    virtual int StoredSerialPort() = 0;
    virtual void StoreSerialPort(int port) = 0;
    /// Drops the PC's cached entry of an address a board has left; a failure is an event-log line.
    virtual void ForgetNeighbour(uint32_t address) = 0;
};

} // namespace vireloom
