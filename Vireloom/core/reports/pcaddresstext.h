#pragma once

#include <QString>

namespace vireloom {

/// \brief "This PC : ", the PC's IP address and, when the host name can be read, " (host)".
void PcAddressText(QString& text);

} // namespace vireloom
