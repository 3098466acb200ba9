/*
 * Asks, through a modal dialog, which copy of the program should go on, and turns the choice into
 * one number. The constructor builds the window and wires three buttons, which each close the
 * dialog through done() with their own code. ask() creates the dialog on the stack, waits in
 * exec() and converts what comes back, so its callers get one of the three Result values.
 */
#include "dlginstance.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/product/makerwebaddress.h"
#include "trayicon.h"
#include "widgets/cstaticlink.h"

namespace vireloom {

DlgInstance::DlgInstance(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgInstance"));
    setWindowTitle(QStringLiteral("Vireloom"));
    // iconFor is static, so the dialog gets its picture without a TrayIcon object having been
    // created.
    setWindowIcon(TrayIcon::iconFor(TrayIcon::Idle));
    auto* layout = new QVBoxLayout(this);
    auto* product = new QLabel(QStringLiteral("Vireloom"), this);
    QFont productFont = product->font();
    productFont.setBold(true);
    product->setFont(productFont);
    layout->addWidget(product);
    layout->addWidget(new QLabel(QStringLiteral("Network manager for greenhouse climate controllers."), this));
    auto* version = new QLabel(QStringLiteral("Version : 21.07.2006"), this);
    version->setObjectName(QStringLiteral("version"));
    layout->addWidget(version);
    auto* link = new CStaticLink(MakerWebAddress::text(), this);
    link->setText(MakerWebAddress::text());
    layout->addWidget(link);
    auto* question = new QLabel(QStringLiteral("A previous instance of Vireloom is currently running.\r\n\r\n"
                                               "Would you like to run the current instance or start a new instance?"),
                                this);
    question->setObjectName(QStringLiteral("question"));
    question->setTextFormat(Qt::PlainText);
    question->setWordWrap(true);
    layout->addWidget(question);

    auto* buttons = new QHBoxLayout;
    auto* current = new QPushButton(QStringLiteral("Current"), this);
    auto* newInstance = new QPushButton(QStringLiteral("New"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    // Enter pressed without moving the focus picks the running copy, so a second one is not
    // started by accident.
    current->setDefault(true);
    buttons->addWidget(current);
    buttons->addWidget(newInstance);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(current, &QPushButton::clicked, this, [this] { done(Current); });
    connect(newInstance, &QPushButton::clicked, this, &DlgInstance::OnNew);
    connect(cancel, &QPushButton::clicked, this, [this] { done(Cancel); });
}

void DlgInstance::OnNew()
{
    done(New);
}

int DlgInstance::ask(QWidget* parent)
{
    DlgInstance dialog(parent);
    const int result = dialog.exec();
    // Escape or the close box ends exec() with QDialog::Rejected, which is 0 and not a Result; it
    // becomes Cancel (2) here, while 1 and 6 pass unchanged.
    return result == Current || result == New ? result : Cancel;
}

} // namespace vireloom
