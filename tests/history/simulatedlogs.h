#pragma once
// The simulated greenhouses of the History window's tests and what their logs hold: North's log has
// wrapped (six pages of 19-byte records), South's holds a month's start, GH1 the two records of the
// export's golden file, Locked asks for passwords. The records are decoded from the simulator's own
// memory, so the window's list, graphs and export are checked against the controller, not the reader.

#include "core/reads/logrecord.h"
#include "network.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vireloom::test {

constexpr int kNorth = 0;
constexpr int kSouth = 1;
constexpr int kGolden = 2;
constexpr int kLocked = 3;
constexpr int kLogStart = 0x400;
constexpr int kLogEnd = 0x400 + 6 * 1024;
constexpr int kNorthRecordSize = 19;
constexpr int kNorthRecords = 400;
constexpr int kSouthRecords = 30;

inline sim::ModuleDescription SimModule(int type, std::string name, uint32_t hid, std::vector<std::string> points)
{
    sim::ModuleDescription module;
    module.type = type;
    module.name = std::move(name);
    module.hid = hid;
    module.pointNames = std::move(points);
    return module;
}

// "Shared" is an output of Climate1 and an input of Soil1; "Orphan" no module carries.
inline sim::NetworkDescription HistoryGreenhouses()
{
    sim::ControllerDescription north;
    north.name = "North";
    north.hid = 0x00C00001;
    north.loggedNames = {"AirTemp", "Orphan", "Fan1", "", "BedTemp", "Shared", "AirRh"};
    north.logStart = kLogStart;
    north.logEnd = kLogEnd;
    north.modules = {SimModule(1, "Climate1", 0xA1, {"Horn", "Fan1", "Shared", "AirTemp", "LeafTemp", "AirRh", "Rh2"}),
                     SimModule(5, "Soil1", 0xA5, {"Chime", "BedTemp", "Shared", "BedRh", "Flow", "Soil2"})};
    sim::ControllerDescription south;
    south.name = "South";
    south.hid = 0x00C00002;
    south.loggedNames = {"GhTemp"};
    south.modules = {SimModule(1, "Climate2", 0xA2, {"Buzz", "Pump", "Valve", "GhTemp"})};
    sim::ControllerDescription golden;
    golden.name = "GH1";
    golden.loggedNames = {"A", "B", "C"};
    golden.modules = {SimModule(1, "Bench", 0xA3, {"Bell", "C", "Relay", "A", "B"})};
    sim::ControllerDescription locked;
    locked.name = "Locked";
    locked.security = true;
    locked.passwords = {"look", "touch", "log"};
    locked.loggedNames = {"T"};
    sim::NetworkDescription network;
    network.controllers = {north, south, golden, locked};
    return network;
}

// Record k: no data in the second value every seventh record, negative values in the fourth.
inline std::vector<int16_t> ValuesOf(int k)
{
    return {static_cast<int16_t>(200 + k % 50), static_cast<int16_t>(k % 7 == 0 ? -32768 : k),
            static_cast<int16_t>(k % 2),        static_cast<int16_t>(-k),
            static_cast<int16_t>(300 - k % 100), static_cast<int16_t>(k % 3),
            static_cast<int16_t>(600 + k)};
}

inline sim::LogMemory::Stamp StampOf(int k)
{
    const int minutes = 5 * k;
    return {2024, 3, 1 + minutes / 1440, minutes % 1440 / 60, minutes % 60};
}

/// The controller logs records from..from+count-1, as many values as it logs names.
inline void LogRecords(sim::Network& network, int controller, int from, int count)
{
    network.withController(controller, [&](sim::ControllerState& s) {
        for (int k = from; k < from + count; ++k) {
            std::vector<int16_t> values = ValuesOf(k);
            values.resize(s.loggedNames.size());
            s.memory.append(StampOf(k), values);
        }
    });
}

/// Fills the four greenhouses' logs.
inline void FillHistoryLogs(sim::Network& network)
{
    LogRecords(network, kNorth, 0, kNorthRecords);
    LogRecords(network, kSouth, 0, kSouthRecords);
    network.withController(kGolden, [](sim::ControllerState& s) {
        s.memory.append({2024, 3, 15, 10, 0}, std::vector<int16_t>{215, -32768, 1});
        s.memory.append({2024, 3, 15, 10, 5}, std::vector<int16_t>{216, 480, 0});
    });
    LogRecords(network, kLocked, 0, 5);
}

/// The four greenhouses running on loopback with their logs filled; none when they could not start.
inline std::unique_ptr<sim::Network> StartHistoryGreenhouses(std::string& error)
{
    auto network = std::make_unique<sim::Network>(HistoryGreenhouses());
    if (!network->start(error))
        return nullptr;
    FillHistoryLogs(*network);
    return network;
}

/// The records the simulated controller holds, newest first, decoded from its memory.
inline std::vector<LogRecord> SimulatorRecords(sim::Network& network, int controller)
{
    return network.withController(controller, [](sim::ControllerState& s) {
        const sim::LogMemory& memory = s.memory;
        const int variables = static_cast<int>(s.loggedNames.size());
        const int size = sim::LogMemory::recordSize(variables);
        std::vector<LogRecord> records;
        for (int i = 0; i < memory.recordCount(variables); ++i) {
            int address = memory.writeAddress() - size * (i + 1);
            if (address < memory.start())
                address += memory.end() - memory.start();
            const auto next = [&] {
                const int byte = memory.at(address);
                address = address + 1 >= memory.end() ? memory.start() : address + 1;
                return byte;
            };
            LogRecord record;
            for (int* field : {&record.year, &record.month, &record.day, &record.hour, &record.minute})
                *field = next();
            for (int v = 0; v < variables; ++v) {
                const int high = next();
                record.values.push_back(static_cast<int16_t>(high << 8 | next()));
            }
            records.push_back(record);
        }
        return records;
    });
}

inline QString TimeText(const LogRecord& record)
{
    return QString::asprintf("%02d:%02d", record.hour, record.minute);
}

/// The export file of the controller with the entry: the heading, then every record, oldest first.
inline QByteArray ExpectedExport(sim::Network& network, int controller, const QString& entry)
{
    const std::vector<std::string> names =
        network.withController(controller, [](sim::ControllerState& s) { return s.loggedNames; });
    QByteArray file = "Data log from controller : " + entry.toLatin1() + "\r\nTime stamp\t";
    for (const std::string& name : names)
        file += QByteArray::fromStdString(name) + "\t";
    file += "\r\n";
    const std::vector<LogRecord> records = SimulatorRecords(network, controller);
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        file += QString::asprintf("%02d/%02d/%02d %02d:%02d", record->month, record->day, record->year, record->hour,
                                  record->minute)
                    .toLatin1();
        for (int value : record->values)
            file += "\t" + QByteArray::number(value);
        file += "\r\n";
    }
    return file;
}

/// Saves a picture of the widget where a person looks at them; false when it could not be written.
inline bool SaveScreenshot(QWidget* widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("VIRELOOM_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return true;
    QDir().mkpath(folder);
    return widget->grab().save(QDir(folder).filePath(name));
}

} // namespace vireloom::test
