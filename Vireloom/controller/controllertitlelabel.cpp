/*
 * Formats a controller's name and address into a title label.
 */
#include "controllertitlelabel.h"

#include "core/protocol/latin1.h"

namespace vireloom {

// Both values go into one arg call, so a name that contains %2 is not itself filled in with the
// address.
ControllerTitleLabel::ControllerTitleLabel(const std::string& name, const std::string& addressText, QWidget* parent)
    : QLabel(QStringLiteral("Controller \"%1\"  at IP address %2").arg(latin1(name), latin1(addressText)), parent)
{
    setObjectName(QStringLiteral("titleLabel"));
    setTextFormat(Qt::PlainText);
}

} // namespace vireloom
