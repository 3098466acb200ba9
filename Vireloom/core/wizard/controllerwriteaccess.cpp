/*
 * Turns the access check on one record into yes or no, with a text for the refusal that the check
 * leaves unexplained.
 */
#include "controllerwriteaccess.h"

#include "core/records/moorwarden.h"

namespace vireloom {

bool ControllerWriteAccess::Granted(Moorwarden& records, int index, QString& failure)
{
    // Cleared first, so a text from an earlier call cannot pass for this one's.
    failure.clear();
    if (records.IsValidIndex(index) == 0)
        return false;
    Controller& controller = records.GetController(index);
    if (controller.CheckAccess(Levels) > 0)
        return true;
    if (controller.PasswordsLoaded() == 0)
        failure = QStringLiteral("Controller is not responding.  It may be busy.");
    return false;
}

} // namespace vireloom
