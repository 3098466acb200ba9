#include "moduleplugin.h"

#include "core/protocol/latin1.h"
#include "busyretry.h"
#include "configurationstring.h"
#include "dlgchangeoutputs.h"
#include "messageboxprompts.h"
#include "modulerecords.h"
#include "modulerequests.h"
#include "modulesession.h"
#include "psheet.h"
#include "remoteiorows.h"
#include "VireloomUdp.h"

#include <QStringList>

#include <cstring>

namespace vireloom {
namespace {

constexpr int kResetTimeoutMs = 5000;

void copyBounded(char* buffer, const std::string& text)
{
    const std::size_t length = std::min(text.size(), std::size_t{ModulePlugin::kConfigurationBufferSize - 1});
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

}  // namespace

/// \brief One name per point of the type, in point order.
int ModulePlugin::getIoNames(const ModuleType& type, QStringList* names)
{
    if (names == nullptr)
        return 0;
    names->clear();
    for (const PointDescription& point : type.points)
        names->append(latin1(point.name));
    return 1;
}

/// \brief The point-type codes; 0 beyond the type's points. Runs on the poll thread: no widget here.
int ModulePlugin::getIoTypes(const ModuleType& type, unsigned char* types16)
{
    if (types16 == nullptr)
        return 0;
    std::memset(types16, 0, kModulePointCount);
    for (int point = 0; point < type.points.size(); ++point)
        types16[point] = type.points[point].code;
    return 1;
}

/// \brief Request 64 (65 with the factory flag); 1 when the controller answered, whatever it said.
int ModulePlugin::resetModule(const char* address, int moduleNumber, int factory)
{
    const int command = factory != 0 ? ModuleRequests::FactoryResetModule : ModuleRequests::ResetModule;
    UdpStringArray replies;
    const UdpStringArray requests{ModuleRequests::moduleCommand(command, moduleNumber)};
    return Udp_NoProgress(address != nullptr ? address : "", requests, replies, kResetTimeoutMs) == 1 ? 1 : 0;
}

/// \brief Runs the property sheet; the buffer gets the module's name on OK, "" otherwise.
int ModulePlugin::configure(const ModuleType& type, QWidget* parent, char* configuration1024)
{
    if (configuration1024 == nullptr)
        return -1;
    const std::optional<ModuleIdentity> identity =
        ConfigurationString::parse(std::string_view(configuration1024, strnlen(configuration1024, kConfigurationBufferSize)));
    if (!identity) {
        // The callers read a name from the buffer: leave none rather than a piece of the string.
        configuration1024[0] = '\0';
        return -1;
    }
    MessageBoxPrompts prompts(parent);
    ModuleSession session(type, prompts);
    session.identity() = *identity;
    if (type.fixedInputCount != 0)
        session.identity().inputCount = type.fixedInputCount;
    PSheet sheet(session, parent);
    prompts.setOwner(&sheet);
    sheet.addPagesOfType();
    const bool accepted = sheet.exec() == QDialog::Accepted;
    copyBounded(configuration1024, accepted ? session.identity().moduleName : std::string());
    return identity->moduleNumber;
}

/// \brief Draws the module's rows; the row after its block, 0 for a null pointer or a bad index.
int ModulePlugin::updateList(const ModuleType& type, int controllerIndex, int moduleIndex, QTreeWidget* list,
                             Moorwarden* manager)
{
    if (list == nullptr || manager == nullptr)
        return 0;
    const std::optional<ModuleSnapshot> module = ModuleRecords::snapshot(*manager, controllerIndex, moduleIndex);
    if (!module)
        return 0;
    return RemoteIoRows::update(type, *module, moduleIndex, *list);
}

/// \brief Reads the module's configuration and values (asking on a busy controller), then runs the
/// change-outputs dialog; 1 when it ran.
int ModulePlugin::changeOutput(const ModuleType& type, int controllerIndex, int moduleIndex, QWidget* parent,
                               Moorwarden* manager)
{
    if (manager == nullptr || parent == nullptr)
        return 0;
    const std::optional<ModuleIdentity> identity = ModuleRecords::identity(*manager, controllerIndex, moduleIndex);
    if (!identity)
        return 0;
    // No hidden window: the session is the sheet's data, and the boxes belong to the caller's window.
    MessageBoxPrompts prompts(parent);
    ModuleSession session(type, prompts);
    session.identity() = *identity;
    session.identity().typeNumber = type.hiddenSheetType;
    session.identity().revision = 0;
    if (!BusyRetry::untilDone([&session] { return session.readConfiguration(); }, prompts) ||
        !BusyRetry::untilDone([&session] { return session.readValues(false); }, prompts))
        return 0;
    DlgChangeOutputs dialog(session, parent);
    prompts.setOwner(&dialog);
    dialog.exec();
    return 1;
}

}  // namespace vireloom
