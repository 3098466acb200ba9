/*
 * Builds the button row shared by small dialogs, leaving the caller to place the layout and
 * connect the help button.
 */
#include "dialogbuttonrow.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace vireloom {

namespace {

QPushButton* Button(QDialog& dialog, const QString& text, const QString& name)
{
    auto* button = new QPushButton(text, &dialog);
    button->setObjectName(name);
    // Buttons in a QDialog are auto-default unless told otherwise, and a focused Help or Cancel
    // would then take Enter away from OK.
    button->setAutoDefault(false);
    return button;
}

} // namespace

DialogButtonRow::Row DialogButtonRow::helpCancelOk(QDialog& dialog, const QString& helpText)
{
    QPushButton* help = Button(dialog, helpText, QStringLiteral("helpButton"));
    QPushButton* cancel = Button(dialog, QStringLiteral("Cancel"), QStringLiteral("cancelButton"));
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    QPushButton* ok = Button(dialog, QStringLiteral("OK"), QStringLiteral("okButton"));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    auto* layout = new QHBoxLayout;
    layout->addWidget(help);
    layout->addStretch();
    layout->addWidget(cancel);
    layout->addWidget(ok);
    // The buttons already belong to the dialog, but the layout has no parent until the caller adds
    // it to one.
    return {layout, help, ok};
}

} // namespace vireloom
