/*
 * Finds the help page that lies beside the binary holding this code and hands it to the desktop,
 * warning the user when the page is missing or cannot be opened.
 */
#include "helpfile.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "widgets/urlopener.h"

#include <dlfcn.h>

namespace vireloom {

std::string HelpFile::pathFor(const std::string& pluginPath, int revision)
{
    const QFileInfo plugin(QString::fromLocal8Bit(pluginPath.c_str()));
    // Only the last suffix is cut, so "a.b.so" at revision 3 gives "a.b_3.html".
    const QString name = plugin.completeBaseName() + QLatin1Char('_') + QString::number(revision) +
                         QStringLiteral(".html");
    return plugin.dir().filePath(name).toLocal8Bit().toStdString();
}

std::string HelpFile::ownFilePath()
{
    // dladdr looks up an address inside this function, so a plug-in finds its own file, not the
    // host program's.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&HelpFile::ownFilePath), &info) == 0 || info.dli_fname == nullptr)
        return {};
    return info.dli_fname;
}

void HelpFile::open(int revision, UserPrompts& prompts)
{
    const QString path = QString::fromLocal8Bit(pathFor(ownFilePath(), revision).c_str());
    if (!QFileInfo(path).isFile()) {
        prompts.warn("Cannot find the help file!", "Vireloom : Error");
        return;
    }
    if (!UrlOpener::open(QUrl::fromLocalFile(path)))
        prompts.warn("Cannot launch the web browser.", "Vireloom : error");
}

}  // namespace vireloom
