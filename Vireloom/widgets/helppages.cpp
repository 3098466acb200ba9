/*
 * Opens a help topic in the browser, resolving it against a folder derived from the application's
 * directory, and tells the user when the file is absent or the launch fails.
 */
#include "helppages.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>

#include "core/product/helptopics.h"
#include "messagebox.h"
#include "urlopener.h"

namespace vireloom {

bool HelpPages::Open(QWidget* parent, const char* topic)
{
    return OpenFile(parent, HelpTopics::PathOf(Folder(), topic));
}

bool HelpPages::OpenFile(QWidget* parent, const QString& path)
{
    // isFile() also turns down a path that names a folder.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        MessageBox::warning(parent, QStringLiteral("Vireloom : Error"), QStringLiteral("Cannot find the help file!"));
        return false;
    }
    // Made absolute first, because a relative path would give a URL that depends on the working
    // directory.
    if (!UrlOpener::open(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()))) {
        MessageBox::critical(parent, QStringLiteral("Vireloom : error"), QStringLiteral("Cannot launch the web browser."));
        return false;
    }
    return true;
}

QString HelpPages::Folder()
{
    return HelpTopics::Folder(QCoreApplication::applicationDirPath());
}

} // namespace vireloom
