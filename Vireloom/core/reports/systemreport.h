#pragma once

#include "reportdata.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace vireloom {

class ReportNetwork;

/// The system report: the PC, each controller with its program and logged variables, each module.
class SystemReport {
public:
    enum class Result { Written, NoControllers, CannotOpen, CannotWrite };
    static constexpr int TableSize = 1024;

    /// \brief Writes the report of the whole network into the file (created or truncated first).
    static Result Generate(const QString& path, ReportNetwork& network, const QDateTime& now);

    static QString FormatController(const ReportController& controller);
    static QString FormatModule(const ReportModule& module);
    /// \brief The variable rows of a controller, at most size; message "Too many variables." when cut.
    static std::vector<VariableEntry> CollectVariables(const ReportController& controller, int size, QString& message);
    static QString Header(const QDateTime& now);
};

} // namespace vireloom
