#include "desktopprompts.h"

#include "browseforfolder.h"
#include "reports/dlgreadoverwrite.h"

#include <QFileDialog>
#include <QMessageBox>

namespace vireloom {

namespace {
QString displayText(const QString& text)
{
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

int showBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text,
            QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, caption, displayText(text), buttons, parent);
    box.setTextFormat(Qt::PlainText); // names and paths in the text are outside text
    return box.exec();
}
} // namespace

void DesktopPrompts::message(QWidget* parent, Icon icon, const QString& caption, const QString& text)
{
    showBox(parent, icon == Icon::Stop ? QMessageBox::Critical : QMessageBox::Warning, caption, text, QMessageBox::Ok);
}

bool DesktopPrompts::askYesNo(QWidget* parent, const QString& caption, const QString& text)
{
    return showBox(parent, QMessageBox::Warning, caption, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool DesktopPrompts::chooseFolder(QWidget* parent, const QString& title, QString& folder)
{
    return BrowseForFolder(title, parent, folder) == 1;
}

bool DesktopPrompts::chooseFile(QWidget* parent, const FileChoice& choice, QString& path)
{
    QFileDialog dialog(parent, choice.title, choice.start, choice.filter);
    // "Open or new": a name that does not exist yet may be typed (a report or page to be written).
    dialog.setAcceptMode(choice.mode == FileMode::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(choice.mode == FileMode::Open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(choice.defaultSuffix);
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = dialog.selectedFiles().constFirst();
    return true;
}

int DesktopPrompts::readOverwrite(QWidget* parent, const QString& text)
{
    DlgReadOverwrite dialog(text, parent);
    const int result = dialog.exec();
    return result == Open || result == Overwrite ? result : Cancel;
}

} // namespace vireloom
