/*
 * Gives the serial set-up the application's records, the stored serial port and a neighbour cache.
 * Storing the port and forgetting a neighbour return nothing to the caller, so their failures end
 * as event-log lines.
 */
#include "appserialsetupservices.h"

#include <QHostAddress>

#include "core/serial/systemneighbourcache.h"
#include "managerapp.h"

namespace vireloom {

namespace {

// Null means that the caller's own cache is used and no system cache is created.
std::unique_ptr<NeighbourCache> SystemCacheUnless(NeighbourCache* given)
{
    return given != nullptr ? nullptr : std::make_unique<SystemNeighbourCache>();
}

} // namespace

// m_neighbours may refer to the object m_ownNeighbours holds, so the owning pointer must stay
// declared before the reference in the class.
AppSerialSetupServices::AppSerialSetupServices(ManagerApp& app, NeighbourCache* neighbours)
    : m_app(app)
    , m_portSetting(app.settingsFilePath())
    , m_ownNeighbours(SystemCacheUnless(neighbours))
    , m_neighbours(neighbours != nullptr ? *neighbours : *m_ownNeighbours)
{
}

AppSerialSetupServices::~AppSerialSetupServices() = default;

Moorwarden& AppSerialSetupServices::Records()
{
    return m_app.network();
}

int AppSerialSetupServices::StoredSerialPort()
{
    return m_portSetting.Read();
}

// When the settings are not writable, Write is not called at all, but the same line is logged as
// for a failed write.
void AppSerialSetupServices::StoreSerialPort(int port)
{
    // A settings file that could not be read is left as it is, this section too.
    if (!m_app.settingsWritable() || !m_portSetting.Write(port))
        m_app.LogEvent(QStringLiteral("Cannot store the serial port %1 in the settings file.").arg(port));
}

void AppSerialSetupServices::ForgetNeighbour(uint32_t address)
{
    QString failure;
    if (!m_neighbours.Forget(address, failure))
        m_app.LogEvent(QStringLiteral("The PC's address cache entry of %1 was not removed: %2")
                           .arg(QHostAddress(address).toString(), failure));
}

} // namespace vireloom
