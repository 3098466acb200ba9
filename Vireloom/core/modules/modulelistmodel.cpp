/*
 * Turns a synchronisation's state into table text. Rows first lays down one row for each HID of
 * the master list, then overwrites those rows by HID from the information reply, and last appends
 * the detected groups the master list lacks. Columns and Rows need the same verified flag, since
 * it decides whether the last cell holds a version or a status.
 */
#include "modulelistmodel.h"

#include "core/records/gettypename.h"

#include <cstdio>

namespace vireloom {

namespace {

constexpr const char* kUnknownName = "???";
constexpr const char* kNotFound = "Not Found !";
constexpr const char* kFound = "OK";
constexpr const char* kNew = "New I/O";

std::string HidText(uint32_t hid)
{
    // Eight hexadecimal digits and the NUL fill the nine bytes exactly: 0x1A2B gives "00001A2B".
    char text[9];
    std::snprintf(text, sizeof text, "%08X", hid);
    return text;
}

} // namespace

std::array<ModuleListModel::Column, ModuleRow::CellCount> ModuleListModel::Columns(bool verified)
{
    return {{{"Name", 120}, {"Type", 80}, {"I/O", 40}, {"HID", 80}, {verified ? "Version" : "Status", 200}}};
}

/// \brief The rows as the dialog shows them; a registered module without a group keeps "???".
std::vector<ModuleRow> ModuleListModel::Rows(const SynchronisationState& state)
{
    std::vector<ModuleRow> rows(static_cast<size_t>(state.master.Count()));
    for (int k = 0; k < state.master.Count(); ++k) {
        ModuleRow& row = rows[static_cast<size_t>(k)];
        row.cells[ModuleRow::Name] = kUnknownName;
        row.cells[ModuleRow::Hid] = HidText(state.master.At(k));
        // A default that a matching group below replaces with "OK"; in a verified list the cell is
        // a version and stays empty without a group.
        if (!state.verified)
            row.cells[ModuleRow::VersionOrStatus] = kNotFound;
    }
    for (const ModuleGroup& group : ModuleGroup::ParseAll(state.informationReply)) {
        // The index must be tested before use: a group for an unregistered HID has no row here and
        // is dropped.
        const int k = state.master.IndexOf(group.hid);
        if (k >= 0)
            SetInformation(rows[static_cast<size_t>(k)], group, state.verified, kFound);
    }
    for (const ModuleGroup& group : ModuleGroup::ParseAll(state.detectedReply)) {
        if (state.master.Contains(group.hid))
            continue;
        ModuleRow row;
        SetInformation(row, group, state.verified, kNew);
        // SetInformation leaves the HID cell alone, so it is filled here with the text as
        // received, which may lack the leading zeros of the registered rows.
        row.cells[ModuleRow::Hid] = group.hidText;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string ModuleListModel::TypeText(int typeNumber, int revision)
{
    std::string text = std::to_string(typeNumber) + "." + std::to_string(revision);
    std::string typeName;
    if (GetTypeName(typeNumber, revision, typeName))
        text += " (" + typeName + ")";
    return text;
}

void ModuleListModel::SetInformation(ModuleRow& row, const ModuleGroup& group, bool verified, const char* status)
{
    row.cells[ModuleRow::Name] = group.name;
    row.cells[ModuleRow::Type] = TypeText(group.typeNumber, group.revision);
    row.cells[ModuleRow::InputsOutputs] = std::to_string(group.inputs) + "/" + std::to_string(group.outputs);
    row.cells[ModuleRow::VersionOrStatus] = verified ? group.version : status;
}

} // namespace vireloom
