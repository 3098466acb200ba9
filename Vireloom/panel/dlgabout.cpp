/*
 * Builds the whole about box in its constructor, taking the version line and the web address from
 * the shared product texts. The widgets are children of the dialog, so Qt deletes them with it,
 * and OK closes it through accept.
 */
#include "dlgabout.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>

#include "core/product/makerwebaddress.h"
#include "core/product/producttexts.h"
#include "trayicon.h"
#include "widgets/cstaticlink.h"

namespace vireloom {

DlgAbout::DlgAbout(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About Vireloom"));
    auto* icon = new QLabel(this);
    icon->setPixmap(TrayIcon::iconFor(TrayIcon::Idle).pixmap(32, 32));
    auto* product = new QLabel(QStringLiteral("Vireloom"), this);
    // Changing a copy of the label's own font keeps its family and size.
    QFont bold = product->font();
    bold.setBold(true);
    product->setFont(bold);
    auto* version = new QLabel(ProductTexts::versionLine(), this);
    version->setObjectName(QStringLiteral("versionText"));
    auto* information = new QLabel(QStringLiteral("Information and software updates are available from"), this);
    const QString address = MakerWebAddress::text();
    auto* link = new CStaticLink(address, this);
    link->setText(address);
    link->setObjectName(QStringLiteral("webLink"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    // The icon spans rows 0 to 2 beside the three text lines; the link in row 3 lines up under the
    // text, not the icon.
    layout->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(product, 0, 1);
    layout->addWidget(version, 1, 1);
    layout->addWidget(information, 2, 1);
    layout->addWidget(link, 3, 1);
    layout->addWidget(buttons, 4, 0, 1, 2);
}

} // namespace vireloom
