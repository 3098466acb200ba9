#pragma once

#include <QString>

namespace vireloom {

/// The PC data-log file names, as the data logger keeps them.
class DataLogPathSource {
public:
    virtual ~DataLogPathSource() = default;
    /// The file the data logger writes now; empty when it has none yet.
    virtual QString currentDataLogFile() const = 0;
    /// Today's file name, which also becomes the data logger's current file.
    virtual QString takeDataLogFileName() = 0;
};

} // namespace vireloom
