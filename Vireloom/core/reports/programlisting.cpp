/*
 * Passes the image and the Latin-1 names to the disassembler; bare line feeds suit SystemReport,
 * which stores each as CR LF.
 */
#include "programlisting.h"

#include "VireloomCode.h"

#include <QStringList>

#include "core/protocol/latin1.h"

namespace vireloom {

QString ProgramListing::Format(std::span<const uint8_t, 4096> image, const std::vector<std::string>& names)
{
    QString listing;
    Code_Disassemble(listing, image, latin1(names), QStringLiteral("\n"));
    return listing;
}

} // namespace vireloom
