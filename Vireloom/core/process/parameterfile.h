#pragma once
// The parameter file (.qbf): plain text, one line per parameter in the program's order, the name,
// one blank and the signed decimal value, each line ended by CR LF. No header, no trailer.

#include "programparameter.h"

#include <QString>

#include <vector>

class QIODevice;

namespace vireloom {

/// \brief Writes and reads parameter files.
class ParameterFile {
public:
    enum class Outcome { Done, CannotOpen, CannotWrite };

    /// \brief Writes one "name value" line per parameter, CR LF ended; false when the device refused.
    static bool Write(QIODevice& device, const std::vector<ProgramParameter>& parameters);
    /// \brief Reads "name value" lines (CR LF or LF ended) and sets the
    /// value of the first parameter of that exact name; the number of lines that matched one.
    ///
    /// Lines are taken in pieces of at most 1022 characters; the words are split at blanks and
    /// line feeds; a line of fewer than two words and a name that matches nothing are ignored.
    static int Read(QIODevice& device, std::vector<ProgramParameter>& parameters);

    /// \brief Writes the file at \a path, replacing an old one only once the new one is complete.
    static Outcome Save(const QString& path, const std::vector<ProgramParameter>& parameters);
    /// \brief Reads the file at \a path into \a parameters; \a matched as Read counts.
    static Outcome Load(const QString& path, std::vector<ProgramParameter>& parameters, int& matched);
};

} // namespace vireloom
