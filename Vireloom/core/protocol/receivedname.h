#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace vireloom {

/// \brief A controller name received from the network, made fit to enter a controller entry.
///
/// An entry is split again at blanks and parentheses wherever it is used, so a name holding one
/// could choose the address of its entry ("GH(10.0.0.99)" would read as address 10.0.0.99).
/// Blanks, tabs, parentheses and control bytes (C0, DEL and C1) become "_", and the name keeps at
/// most the 15 characters a controller's settings block holds. Every road by which a received name
/// enters an entry or a record passes here: the LAN scan, the identity and name requests.
class ReceivedName {
public:
    static constexpr size_t kMaxLength = 15;

    /// \brief The name as bytes, cleaned and clamped.
    static std::string sanitised(std::string_view name);
    /// \brief The same for a name already decoded (one character per byte).
    static QString sanitised(const QString& name);
};

} // namespace vireloom
