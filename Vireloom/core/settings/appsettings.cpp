/*
 * Guards a stored interval on reading; the field itself stays unchanged.
 */
#include "appsettings.h"

namespace vireloom {

int AppSettings::guardedRemoteIoPollInterval() const
{
    return remoteIoPollInterval > 0 ? remoteIoPollInterval : 60;
}

} // namespace vireloom
