#pragma once

#include <QString>

namespace vireloom {

/// \brief The maker's web address: Web Help, the link texts and the captions that name it.
///
/// A setting ("Help"/"Web address") so that a distributor can point it elsewhere; the default is a
/// placeholder under a reserved domain.
class MakerWebAddress {
public:
    static QString text();
    static QString defaultText() { return QStringLiteral("https://www.vireloom.example/"); }
};

} // namespace vireloom
