/*
 * Sends one parameter value to a controller and can read it back, reporting each failure in a box.
 */
#include "parametermodify.h"

#include "core/records/controller.h"
#include "recordswaitcursor.h"
#include "widgets/messagebox.h"

namespace vireloom {

namespace {

const QString kCaption = QStringLiteral("Vireloom");

} // namespace

bool ParameterModify::Write(QWidget* owner, Moorwarden& manager, Controller& controller, int position, int value)
{
    int written = 0;
    {
        // The inner scope restores the cursor before a warning box opens.
        const RecordsWaitCursor wait(manager);
        written = controller.WriteNumbers(position, value);
    }
    if (!written)
        MessageBox::warning(owner, kCaption,
                            QStringLiteral("Cannot modify the parameter value.\r\n\r\nThe controller may be busy"));
    return written != 0;
}

std::optional<int> ParameterModify::WriteAndReadBack(QWidget* owner, Moorwarden& manager, Controller& controller,
                                                     int position, int value)
{
    // Write has already told the user, so no second box follows.
    if (!Write(owner, manager, controller, position, value))
        return std::nullopt;
    int read = 0;
    // Success is kept apart from the value, since a parameter may well be 0.
    int answered = 0;
    {
        const RecordsWaitCursor wait(manager);
        answered = controller.ReadNumber(position, read);
    }
    if (!answered) {
        MessageBox::warning(owner, kCaption,
                            QStringLiteral("Cannot read the parameter value.\r\n\r\nThe controller may be busy"));
        return std::nullopt;
    }
    return read;
}

} // namespace vireloom
