/*
 * Asks for a folder, starting at the one already in result, and returns the choice with native
 * separators.
 */
#include "browseforfolder.h"

#include <QDir>
#include <QFileDialog>

namespace vireloom {

int BrowseForFolder(const QString& title, QWidget* owner, QString& result)
{
    const QString folder = QFileDialog::getExistingDirectory(owner, title, result);
    if (folder.isEmpty())
        return 0;
    result = QDir::toNativeSeparators(folder);
    return 1;
}

} // namespace vireloom
