/*
 * Polls the controllers and writes the text report to a file. Generate opens the file, refreshes
 * the network, then describes, formats and writes one controller at a time, so only one
 * ReportController is held at once. The format functions build text with plain line feeds, and
 * textMode turns it into the stored bytes at each write.
 */
#include "systemreport.h"

#include "reportnetwork.h"

#include <QFile>
#include <QLocale>

#include <algorithm>

namespace vireloom {

namespace {
QString rightAligned(const QString& text, int width)
{
    // Without truncation, a text longer than the width is kept whole and pushes the rest of its
    // line to the right.
    return text.rightJustified(width, u' ', false);
}

QString hid(uint32_t value)
{
    // Eight hexadecimal digits with leading zeros: 0x1A gives "0000001a".
    return QStringLiteral("%1").arg(value, 8, 16, QChar(u'0'));
}

QString pointLine(const QString& name, const QString& variable, const char* kind, bool used)
{
    return rightAligned(name, 20) + QStringLiteral("  ") + rightAligned(variable, 16) + QLatin1String(kind)
        + (used ? QStringLiteral("   yes\n") : QStringLiteral("    no\n"));
}

// The report is a text-mode file: every line feed is stored as CR LF, also the one after a CR.
QByteArray textMode(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    bytes.replace("\n", "\r\n");
    return bytes;
}
} // namespace

QString SystemReport::Header(const QDateTime& now)
{
    // A fixed locale keeps day and month names English whatever the system's language.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    return QStringLiteral("Vireloom Report\nGenerated on %1 at %2\n\n")
        .arg(english.toString(now, QStringLiteral("dddd, MMMM dd, yyyy")), now.toString(QStringLiteral("HH:mm:ss")));
}

// Lists the named points of the modules in order, up to size rows. The message is set only when a
// further name turns up after that, so a table filled exactly gives none.
std::vector<VariableEntry> SystemReport::CollectVariables(const ReportController& controller, int size, QString& message)
{
    message.clear();
    std::vector<VariableEntry> rows;
    for (const ReportModule& module : controller.modules) {
        for (int point = 0; point < 16; ++point) {
            const QString& name = module.variableNames[static_cast<size_t>(point)];
            if (name.isEmpty())
                continue;
            if (static_cast<int>(rows.size()) >= size) {
                message = QStringLiteral("Too many variables.");
                return rows;
            }
            // Outputs come first among the points: with 4 outputs, points 0 to 3 are outputs and
            // the rest inputs. Logged is matched by name alone, so equal names in two modules get
            // the same mark.
            rows.push_back({name, point < module.outputs ? QStringLiteral("output") : QStringLiteral("input"), module.name,
                            controller.loggedVariables.contains(name) ? 1 : 0});
        }
    }
    return rows;
}

QString SystemReport::FormatModule(const ReportModule& module)
{
    QString text = QStringLiteral("\n\nModule      : %1\nHID         : %2\nVersion     : %3\nI/O         : %4/%5\n")
                       .arg(module.name, hid(module.hid), module.version)
                       .arg(module.inputs)
                       .arg(module.outputs);
    text += QStringLiteral("\n                 I/O          Variable    Type  Used\n"
                           "--------------------  ----------------  ------  ----\n");
    // configuration holds 32 entries, so 20 outputs and 20 inputs give 32 rows, not 40; from row
    // 16 on the variable column is blank, as there are just 16 names.
    const int points = std::min(module.outputs + module.inputs, 32);
    for (int k = 0; k < points; ++k) {
        const QString name = k < module.pointNames.size() ? module.pointNames[k] : QString();
        const QString variable = k < 16 ? module.variableNames[static_cast<size_t>(k)] : QString();
        // Only the lowest bit counts: 1 and 3 mean used, 2 does not.
        const bool used = (module.configuration[static_cast<size_t>(k)] & 1) != 0;
        text += pointLine(name, variable, k < module.outputs ? "  output" : "   input", used);
    }
    return text;
}

QString SystemReport::FormatController(const ReportController& controller)
{
    QString text = QStringLiteral("Controller  : %1\nHID         : %2\nVersion     : %3\nURL         : %4\nI/O modules : %5\n")
                       .arg(controller.name, hid(controller.hid), controller.version, controller.addressText)
                       .arg(controller.moduleCount);
    text += QStringLiteral("\nController Program :\n") + controller.program;
    text += QStringLiteral("\nLogged variables   :\n");
    QString message;
    const std::vector<VariableEntry> rows = CollectVariables(controller, TableSize, message);
    if (!rows.empty())
        text += QStringLiteral("      I/O Module         Variable             Type   Logged\n"
                               "---------------- ---------------- ---------------- --------\n");
    text += message;
    for (const VariableEntry& row : rows) {
        text += rightAligned(row.module, 16) + u' ' + rightAligned(row.variable, 16) + u' ' + rightAligned(row.type, 16)
            + (row.logged ? QStringLiteral("      yes\n") : QStringLiteral("\n"));
    }
    for (const ReportModule& module : controller.modules)
        text += FormatModule(module);
    return text;
}

SystemReport::Result SystemReport::Generate(const QString& path, ReportNetwork& network, const QDateTime& now)
{
    QFile file(path);
    // Opening comes before the network work, so a bad path fails early. It also empties an
    // existing file, which stays empty when there are no controllers.
    if (path.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Result::CannotOpen;
    network.refreshAll();
    const int count = network.controllerCount();
    if (count == 0)
        return Result::NoControllers;
    file.write(textMode(Header(now) + network.pcAddressText() + QStringLiteral("\r\n\r\n")));
    for (int index = 0; index < count; ++index) {
        // A controller without read access is skipped and gets no entry in the report.
        if (network.grantReadAccess(index))
            file.write(textMode(FormatController(network.describeController(index))));
    }
    file.write(textMode(QStringLiteral("\nEnd of report...")));
    // A full disk must not pass for a written report.
    const bool written = file.flush() && file.error() == QFileDevice::NoError;
    file.close();
    return written && file.error() == QFileDevice::NoError ? Result::Written : Result::CannotWrite;
}

} // namespace vireloom
