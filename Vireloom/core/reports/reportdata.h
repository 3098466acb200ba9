#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace vireloom {

/// One I/O module as the system report lists it.
struct ReportModule {
    QString name;
    uint32_t hid = 0;
    QString version;
    int inputs = 0;
    int outputs = 0;
    std::array<uint8_t, 32> configuration{};
    QStringList pointNames; ///< from the module's plug-in; empty when it has none
    std::array<QString, 16> variableNames;
};

/// One row of a controller's variable table.
struct VariableEntry {
    QString variable;
    QString type; ///< "output" or "input"
    QString module;
    int logged = 0;
};

/// One controller as the system report lists it, read after the access check.
struct ReportController {
    QString name;
    uint32_t hid = 0; ///< 0 when the identity read failed
    QString version;
    QString addressText;
    int moduleCount = 0;
    QString program; ///< the listing, or the program read's error text
    QStringList loggedVariables;
    std::vector<ReportModule> modules;
};

} // namespace vireloom
