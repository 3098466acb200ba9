#include "desktopprompts.h"

#include "browseforfolder.h"
#include "reports/dlgreadoverwrite.h"
#include "widgets/filedialog.h"
#include "widgets/messagebox.h"

namespace vireloom {

namespace {
// The texts carry CR LF line ends; the box breaks its lines at the LF alone.
QString displayText(const QString& text)
{
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
} // namespace

void DesktopPrompts::message(QWidget* parent, Icon icon, const QString& caption, const QString& text)
{
    MessageBox::show(parent, icon == Icon::Stop ? MessageBox::Icon::Critical : MessageBox::Icon::Warning, caption,
                     displayText(text));
}

bool DesktopPrompts::askYesNo(QWidget* parent, const QString& caption, const QString& text)
{
    return MessageBox::askYesNo(parent, caption, displayText(text), MessageBox::Icon::Warning, QMessageBox::NoButton);
}

bool DesktopPrompts::chooseFolder(QWidget* parent, const QString& title, QString& folder)
{
    return BrowseForFolder(title, parent, folder) == 1;
}

bool DesktopPrompts::chooseFile(QWidget* parent, const FileChoice& choice, QString& path)
{
    // "Open or new": a name that does not exist yet may be typed (a report or page to be written).
    const FileDialog::Mode mode = choice.mode == FileMode::Save        ? FileDialog::Mode::Save
                                  : choice.mode == FileMode::OpenOrNew ? FileDialog::Mode::OpenOrNew
                                                                       : FileDialog::Mode::Open;
    const QString chosen =
        FileDialog::Choose(parent, FileDialog::Asked{mode, choice.title, choice.filter, choice.defaultSuffix, choice.start});
    if (chosen.isEmpty())
        return false;
    path = chosen;
    return true;
}

int DesktopPrompts::readOverwrite(QWidget* parent, const QString& text)
{
    DlgReadOverwrite dialog(text, parent);
    const int result = dialog.exec();
    return result == Open || result == Overwrite ? result : Cancel;
}

} // namespace vireloom
