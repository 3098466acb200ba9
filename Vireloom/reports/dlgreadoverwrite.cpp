/*
 * Builds a question box with three answers and ends with the matching TaskPrompts value as the
 * dialog's result.
 */
#include "dlgreadoverwrite.h"

#include "widgets/taskprompts.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace vireloom {

DlgReadOverwrite::DlgReadOverwrite(const QString& message, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Vireloom"));
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    // A plain-text label breaks lines at a line feed alone, so the carriage returns are taken out.
    auto* text = new QLabel(QString(message).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), this);
    text->setTextFormat(Qt::PlainText); // the path is outside text
    text->setWordWrap(true);
    text->setObjectName(QStringLiteral("messageLabel"));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    QPushButton* open = buttons->addButton(QStringLiteral("Open"), QDialogButtonBox::AcceptRole);
    QPushButton* overwrite = buttons->addButton(QStringLiteral("Overwrite"), QDialogButtonBox::DestructiveRole);
    // Enter opens the file, so overwriting takes a deliberate choice.
    open->setDefault(true);
    // Each button is connected by itself because accepted and rejected could not tell three
    // answers apart, and the button box emits neither for the destructive role.
    connect(cancel, &QPushButton::clicked, this, [this] { done(TaskPrompts::Cancel); });
    connect(open, &QPushButton::clicked, this, [this] { done(TaskPrompts::Open); });
    connect(overwrite, &QPushButton::clicked, this, [this] { done(TaskPrompts::Overwrite); });

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(text, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
}

} // namespace vireloom
