/*
 * Fills a tree list with one block of rows per module and refreshes that block in place. The block
 * starts with the row of point 0, which also carries the module name, the connection remark and
 * the block key; the existing points of rowOrder follow. update finds the block by its key or
 * appends it, then walks the same filtered order that createBlock used, so the two loops must stay
 * alike for texts to land on the right rows.
 */
#include "remoteiorows.h"

#include "core/protocol/latin1.h"
#include "VireloomUdp.h"
#include "widgets/clistctrlremoteio.h"

#include <QTreeWidget>

namespace vireloom {
namespace {

constexpr int kColumnCount = 5;

std::string valueText(int value)
{
    std::string text;
    Udp_GetValueStr(text, value);
    return text;
}

// Data and remarks are rewritten only when they changed: the list is redrawn after every poll.
void setIfChanged(QTreeWidgetItem& row, int column, const std::string& text)
{
    const QString wanted = latin1(text);
    if (row.text(column) != wanted)
        row.setText(column, wanted);
}

struct CellTexts {
    std::string data;
    std::string remarks;
};

CellTexts usedPointTexts(PointKind kind, std::uint8_t flags, int value)
{
    const bool bit1 = (flags & 0x02) != 0;
    const bool bit2 = (flags & 0x04) != 0;
    switch (kind) {
    case PointKind::Temperature:
        return {valueText(value), bit2 ? "Fahrenheit" : "Celsius"};
    case PointKind::Humidity:
    case PointKind::Analog:
        return {valueText(value), "percent"};
    case PointKind::DigitalInput:
        // The inequality acts as an exclusive or: value 0 with the active low bit set reads On,
        // and value 1 then reads Off. The raw value in brackets is not inverted.
        return {((value != 0) != bit2 ? "On (" : "Off (") + valueText(value) + ")", bit2 ? "active low" : ""};
    case PointKind::Output:
    case PointKind::Beeper:
        return {value != 0 ? "On" : "Off", "double click to change"};
    case PointKind::SoilMoisture:
        // Bit 0x02 marks a sensor that delivers unconverted numbers, so the range test below does
        // not apply to it.
        if (bit1)
            return {valueText(value), "raw conversion values [0..4095]"};
        // A converted reading belongs in 0..10, both ends included; 11 or -1 gives the calibration
        // remark.
        return {valueText(value), value >= 0 && value <= 10 ? "[0..10]" : "needs calibration"};
    }
    // Reached for a kind outside the enumerators handled above; both texts are then empty.
    return {};
}

QTreeWidgetItem* appendRow(QTreeWidget& list, const std::string& module, std::string_view io)
{
    // Constructing the item with the list as parent appends it as the last top-level row and makes
    // the list its owner.
    auto* row = new QTreeWidgetItem(&list);
    for (int column = 0; column < kColumnCount; ++column)
        row->setText(column, QString());
    row->setText(RemoteIoRows::ModuleColumn, latin1(module));
    row->setText(RemoteIoRows::IoColumn, latin1(io));
    return row;
}

}  // namespace

// From the third miss on, the count replaces the percentage. Adding 0.5 before the cast rounds a
// non-negative quality to the nearest percent: 0.876 gives 88.
std::string RemoteIoRows::connectionText(int moduleNumber, int misses, double quality)
{
    if (misses >= 3)
        return "node " + std::to_string(moduleNumber) + " (missed = " + std::to_string(misses) + ")";
    const int percent = static_cast<int>(quality * 100 + 0.5);
    return "node " + std::to_string(moduleNumber) + " (connection = " + std::to_string(percent) + "%)";
}

// The block is known by its module's number, type and revision, kept on its first row: names are
// labels only, so two modules of one name keep a block each, and another kind of module plugged in
// at the same place gets rows of its own kind.
QString RemoteIoRows::blockKey(const ModuleType& type, const ModuleSnapshot& module, int moduleNumber)
{
    // Module number 3 of type 5 in revision 2 gives "3:5.2".
    return QStringLiteral("%1:%2.%3").arg(moduleNumber).arg(type.typeNumber).arg(module.revision);
}

// Spacer and point rows carry no key, so their data yields an empty string and cannot match.
// Returns the index of the block's first row, or -1.
int RemoteIoRows::findBlock(const QTreeWidget& list, const QString& key)
{
    for (int row = 0; row < list.topLevelItemCount(); ++row)
        if (list.topLevelItem(row)->data(ModuleColumn, CListCtrlRemoteIO::BlockKeyRole).toString() == key)
            return row;
    return -1;
}

void RemoteIoRows::createBlock(const ModuleType& type, const ModuleSnapshot& module, const QString& key,
                               QTreeWidget& list)
{
    // A blank spacer row separates this block from the one above; the first block needs none. It
    // lies outside the keyed block, so update does not write to it.
    if (list.topLevelItemCount() > 0)
        appendRow(list, " ", "");
    appendRow(list, module.name, type.points[0].rowLabel)->setData(ModuleColumn, CListCtrlRemoteIO::BlockKeyRole, key);
    for (int point : type.rowOrder)
        if (type.pointExists(point, module.revision))
            appendRow(list, "", type.points[point].rowLabel);
}

// pointIndex selects the name, flag byte and value alike. An unused point gets an empty data cell,
// so an old reading does not linger after Used is cleared.
void RemoteIoRows::fillPointRow(QTreeWidgetItem& row, const PointDescription& point, int pointIndex,
                                const ModuleSnapshot& module)
{
    const std::size_t at = static_cast<std::size_t>(pointIndex);
    row.setText(VariableColumn, latin1(module.variableNames[at]));
    const std::uint8_t flags = module.configuration[at];
    const bool used = (flags & 0x01) != 0;
    const CellTexts texts = used ? usedPointTexts(point.kind, flags, module.values[at]) : CellTexts{"", "not used"};
    setIfChanged(row, DataColumn, texts.data);
    setIfChanged(row, RemarksColumn, texts.remarks);
}

// Returns the index just after the last row filled: a block starting at row 0 with three existing
// points in rowOrder returns 4.
int RemoteIoRows::update(const ModuleType& type, const ModuleSnapshot& module, int moduleIndex, QTreeWidget& list)
{
    const QString key = blockKey(type, module, moduleIndex + 1);
    int first = findBlock(list, key);
    if (first < 0) {
        createBlock(type, module, key, list);
        first = findBlock(list, key);
        if (first < 0)
            return 1;
    }
    // Repainting is held back while the rows change. The loop below leaves by break and not by
    // return, so updates are switched on again.
    list.setUpdatesEnabled(false);
    QTreeWidgetItem& beeperRow = *list.topLevelItem(first);
    setIfChanged(beeperRow, ModuleColumn, module.name);
    beeperRow.setText(VariableColumn, latin1(module.variableNames[0]));
    setIfChanged(beeperRow, DataColumn, module.values[0] != 0 ? "On" : "Off");
    setIfChanged(beeperRow, RemarksColumn,
                 connectionText(moduleIndex + 1, module.misses, module.connectionQuality));
    int row = first + 1;
    for (int point : type.rowOrder) {
        if (!type.pointExists(point, module.revision))
            continue;
        // The list is the window's: a block cut short there is filled as far as it goes.
        if (row >= list.topLevelItemCount())
            break;
        // row advances for existing points only, matching the rows that createBlock appended.
        fillPointRow(*list.topLevelItem(row++), type.points[point], point, module);
    }
    list.setUpdatesEnabled(true);
    return row;
}

}  // namespace vireloom
