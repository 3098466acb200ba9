/*
 * Fills the system report's plain structures from the live records. refreshAll rebuilds those
 * records, so the count and the indexes are to be taken after it. describeController asks the
 * controller for its identity and program, updates its records and then takes names and modules
 * from a snapshot; text from the records goes through latin1 on its way into a QString.
 */
#include "moorwardenreportnetwork.h"

#include "core/access/accesslevel.h"
#include "core/protocol/latin1.h"
#include "core/records/moorwarden.h"
#include "core/records/refreshflags.h"
#include "pcaddresstext.h"
#include "programlisting.h"

#include <QStringList>

#include <array>

namespace vireloom {

namespace {
// Asks for the logged-variable names, which RefreshPoll (0x8F00) lacks because its 0x1000 bit is
// clear. Module configuration and values are left out here, as the poll in refreshAll asks for
// them.
constexpr int ReportRefresh = RefreshInformation | RefreshLogInfo | RefreshModuleNames | RefreshAllModules;
} // namespace

MoorwardenReportNetwork::MoorwardenReportNetwork(Moorwarden& network)
    : m_network(network)
{
}

void MoorwardenReportNetwork::refreshAll()
{
    // Both take the poll lock themselves, so the poll thread never works on half-built records.
    m_network.LoadFromList(1);
    m_network.Poll(RefreshPoll);
}

int MoorwardenReportNetwork::controllerCount() const
{
    return m_network.Count();
}

bool MoorwardenReportNetwork::grantReadAccess(int index)
{
    return m_network.GetController(index).CheckAccess(AccessReadValues) > 0;
}

ReportModule MoorwardenReportNetwork::describeModule(const IoModule& module)
{
    ReportModule report;
    report.name = latin1(module.Name());
    report.hid = module.Hid();
    report.version = latin1(module.Version());
    report.inputs = module.InputCount();
    report.outputs = module.OutputCount();
    report.configuration = module.Configuration();
    for (size_t point = 0; point < report.variableNames.size(); ++point)
        report.variableNames[point] = latin1(module.VariableNames()[point]);
    module.GetIoNames(&report.pointNames);
    return report;
}

// Gives text for the report either way: the listing when the read returns more than 0, else the
// error.
QString MoorwardenReportNetwork::programText(Controller& controller)
{
    std::array<uint8_t, 4096> image{};
    int codeFlags = 0;
    std::vector<std::string> names;
    std::string error;
    if (controller.ReadProgram(image, codeFlags, names, error) > 0)
        return ProgramListing::Format(image, names);
    return latin1(error);
}

ReportController MoorwardenReportNetwork::describeController(int index)
{
    Controller& controller = m_network.GetController(index);
    ReportController report;
    std::string identityName;
    std::string version;
    // An identity that does not come leaves HID 0 and an empty version.
    if (controller.RequestIdentity(identityName, report.hid, version, false) > 0)
        report.version = latin1(version);
    report.program = programText(controller);
    // Has to precede the snapshot, or the logged names asked for here would not be in it.
    controller.Update(ReportRefresh);
    const std::optional<ControllerSnapshot> snapshot = m_network.Snapshot(index);
    // Without a snapshot the report still carries program, HID and version, with an empty name and
    // 0 modules.
    if (!snapshot)
        return report;
    report.name = latin1(snapshot->name);
    report.addressText = latin1(snapshot->addressText);
    report.moduleCount = static_cast<int>(snapshot->modules.size());
    for (const std::string& name : snapshot->loggedNames)
        report.loggedVariables << latin1(name);
    for (const IoModule& module : snapshot->modules)
        report.modules.push_back(describeModule(module));
    return report;
}

QString MoorwardenReportNetwork::pcAddressText()
{
    QString line;
    PcAddressText(line);
    return line;
}

} // namespace vireloom
