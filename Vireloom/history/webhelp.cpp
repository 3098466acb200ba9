/*
 * Opens the maker's web address in the browser and shows an error box over parent if that fails.
 */
#include "webhelp.h"

#include "core/product/makerwebaddress.h"
#include "widgets/hyperlink.h"
#include "widgets/messagebox.h"

namespace vireloom {

void WebHelp::Open(QWidget* parent)
{
    if (!Hyperlink(MakerWebAddress::text()).Open())
        MessageBox::critical(parent, QStringLiteral("Vireloom : error"), QStringLiteral("Cannot launch the web browser."));
}

} // namespace vireloom
