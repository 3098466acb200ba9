#pragma once
// The template work file on disk. Reading takes at most a bounded number of bytes; saving writes a
// temporary file beside the old one and renames it over, so a failed save keeps the old settings.

#include <QString>

#include "workfilecodec.h"

namespace vireloom {

class WorkFile {
public:
    /// No real work file comes near this; a larger file is not read at all.
    static constexpr qint64 kMaxBytes = 16 * 1024 * 1024;

    /// \brief Reads the file at \a path into \a data; a file that cannot be opened, or one larger
    /// than kMaxBytes, is Bad and changes nothing.
    static WorkFileCodec::Status Load(const QString& path, TemperatureTemplate& data);
    /// \brief Writes \a data to \a path; false, the old file untouched, when it cannot.
    static bool Save(const QString& path, const TemperatureTemplate& data);
};

} // namespace vireloom
