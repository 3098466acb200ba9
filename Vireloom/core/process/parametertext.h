#pragma once

#include <QString>

namespace vireloom {

/// \brief The texts a parameter's value is shown with in the value lists.
class ParameterText {
public:
    /// The low 16 bits of a value that stands for an error or no data.
    static constexpr int ErrorValue = 0x8000;
    /// The low 16 bits of a value that stands for "no change".
    static constexpr int NoChangeValue = 0x8001;

    /// \brief "error" or "no change" for the special values (judged on the low 16 bits), else
    /// the decimal value, right-aligned to at least \a width characters.
    static QString Value(int value, int width);
    /// \brief The decimal value, right-aligned to at least \a width characters, with no words.
    static QString Number(int value, int width);
    /// \brief "0x%04X" of the value's low 16 bits.
    static QString Hexadecimal(int value);
    /// \brief "0x%04X" of the whole value, as a 32-bit pattern.
    static QString WholeHexadecimal(int value);
};

} // namespace vireloom
