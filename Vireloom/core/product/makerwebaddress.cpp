#include "makerwebaddress.h"

#include <QSettings>

#include "productinfo.h"

namespace vireloom {

/// \brief The configured address, or the default when none is set.
QString MakerWebAddress::text()
{
    QSettings settings(ProductInfo::organisation(), ProductInfo::application());
    const QString address = settings.value(QStringLiteral("Help/Web address")).toString().trimmed();
    return address.isEmpty() ? defaultText() : address;
}

} // namespace vireloom
