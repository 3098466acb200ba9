#pragma once
// The set-up window's services for its own tests: records of their own, the serial port kept in
// memory, and a neighbour cache that only records what it was asked to forget.

#include <cstdint>
#include <vector>

#include "core/records/moorwarden.h"
#include "core/serial/serialsetupservices.h"

namespace vireloom::test {

class FakeSerialSetupServices : public SerialSetupServices {
public:
    Moorwarden& Records() override { return records; }
    int StoredSerialPort() override { return storedPort; }
    void StoreSerialPort(int port) override
    {
        storedPort = port;
        stores.push_back(port);
    }
    void ForgetNeighbour(uint32_t address) override { forgotten.push_back(address); }

    Moorwarden records;
    int storedPort = 1;
    std::vector<int> stores;
    std::vector<uint32_t> forgotten;
};

} // namespace vireloom::test
