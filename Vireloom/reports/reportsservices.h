#pragma once

#include <QString>

class QWidget;

namespace vireloom {

/// What the reports window reads through the application; it never writes a file itself.
class ReportsServices {
public:
    virtual ~ReportsServices() = default;
    /// "This PC : " with the PC's address and host name.
    virtual QString pcAddressText() = 0;
    /// The event log's path; false when no log folder is set and the user declined to choose one.
    virtual bool eventLogPath(QWidget* parent, QString& path) = 0;
    /// Today's PC data-log file name, without making it the data logger's current file.
    virtual QString todaysDataLogFileName() const = 0;
    /// Writes a new system report into the file (its messages are the report's own).
    virtual void generateReport(QWidget* parent, const QString& path) = 0;
};

} // namespace vireloom
