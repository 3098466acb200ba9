#pragma once
// The template work file, byte for byte: the tag 256, the module's name and notes, the number of
// ranges, hysteresis and temperature mode, the inputs and outputs, four boundaries, then the Turn
// ON and Turn OFF lists of ranges 1 to 5, the Turn ON list of range 1 written twice (the reader
// keeps the second copy). The code and the third variable list are not stored.

#include <QByteArray>

namespace vireloom {

class TemperatureTemplate;

class WorkFileCodec {
public:
    static constexpr int kTag = 256;
    enum class Status {
        Loaded,    ///< every field read
        Empty,     ///< a file of no bytes: a new module, nothing changed
        OtherTag,  ///< not this template's file: nothing changed
        Bad,       ///< it ends early or holds what cannot be: the fields read before stay read
    };

    static QByteArray Encode(const TemperatureTemplate& data);
    /// \brief Reads the fields into \a data in file order; whatever was read, numbers outside
    /// their ranges revert to their defaults.
    static Status Decode(const QByteArray& bytes, TemperatureTemplate& data);
};

} // namespace vireloom
