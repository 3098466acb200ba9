#include "programlisting.h"

#include "VireloomCode.h"

#include <QStringList>

namespace vireloom {

QString ProgramListing::Format(std::span<const uint8_t, 4096> image, const std::vector<std::string>& names)
{
    // The names are the controller's bytes: Latin-1 keeps each one.
    QStringList variableNames;
    for (const std::string& name : names)
        variableNames << QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    QString listing;
    Code_Disassemble(listing, image, variableNames, QStringLiteral("\n"));
    return listing;
}

} // namespace vireloom
