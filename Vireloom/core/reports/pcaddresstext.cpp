/*
 * Builds the report's line about this PC, without the host part when the name cannot be read or is
 * empty.
 */
#include "pcaddresstext.h"

#include "core/protocol/latin1.h"
#include "core/protocol/pcaddress.h"

#include <unistd.h>

#include <string>

namespace vireloom {

void PcAddressText(QString& text)
{
    std::string address;
    GetPcIpAddress(address);
    text = QStringLiteral("This PC : ") + latin1(address);
    // Zero-filled and offered one byte short, so the name ends in a zero even if gethostname cuts
    // it.
    char host[1025] = {};
    if (::gethostname(host, sizeof host - 1) == 0 && host[0] != '\0')
        text += QStringLiteral(" (") + QString::fromLatin1(host) + u')';
}

} // namespace vireloom
