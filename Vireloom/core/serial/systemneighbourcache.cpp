#include "systemneighbourcache.h"

#include <QHostAddress>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace vireloom {

namespace {

constexpr int ToolTimeoutMs = 3000;

// Only the system's own folders: a folder earlier on the PATH cannot put another program here.
QString IpTool()
{
    return QStandardPaths::findExecutable(QStringLiteral("ip"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                                                  QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
}

} // namespace

// "flush to" needs no interface name and leaves permanent entries alone.
bool SystemNeighbourCache::Forget(uint32_t address, QString& failure)
{
    const QString tool = IpTool();
    if (tool.isEmpty()) {
        failure = QStringLiteral("the ip tool is not installed");
        return false;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(tool, {QStringLiteral("neigh"), QStringLiteral("flush"), QStringLiteral("to"), QHostAddress(address).toString()});
    if (!process.waitForFinished(ToolTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        failure = QStringLiteral("the ip tool did not finish");
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        failure = QString::fromLocal8Bit(process.readAll()).simplified();
        if (failure.isEmpty())
            failure = QStringLiteral("the ip tool ended with %1").arg(process.exitCode());
        return false;
    }
    return true;
}

} // namespace vireloom
