#pragma once

#include <memory>

#include "core/serial/neighbourcache.h"
#include "core/serial/serialportsetting.h"
#include "core/serial/serialsetupservices.h"

namespace vireloom {

class ManagerApp;

/// \brief The serial set-up's view of the application: its records, its settings file, its event
/// log, and the machine's neighbour table unless another cache is given.
class AppSerialSetupServices : public SerialSetupServices {
public:
    explicit AppSerialSetupServices(ManagerApp& app, NeighbourCache* neighbours = nullptr);
    ~AppSerialSetupServices() override;

    Moorwarden& Records() override;
    int StoredSerialPort() override;
    void StoreSerialPort(int port) override;
    void ForgetNeighbour(uint32_t address) override;

private:
    ManagerApp& m_app;
    SerialPortSetting m_portSetting;
    std::unique_ptr<NeighbourCache> m_ownNeighbours;
    NeighbourCache& m_neighbours;
};

} // namespace vireloom
