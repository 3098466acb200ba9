/*
 * Builds log file paths: filePath sends the setting through resolve, which falls back to
 * defaultFolder when it is empty.
 */
#include "logfolder.h"

#include <QDir>
#include <QStandardPaths>

#include "core/product/productinfo.h"

namespace vireloom {

QString LogFolder::defaultFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(base).filePath(ProductInfo::organisation() + QLatin1Char('/') + ProductInfo::application());
}

QString LogFolder::resolve(const QString& setting)
{
    // A folder from the setting is returned as it stands and is not created here.
    if (!setting.isEmpty())
        return setting;
    const QString folder = defaultFolder();
    QDir().mkpath(folder);
    return folder;
}

QString LogFolder::filePath(const QString& setting, const QString& fileName)
{
    return QDir(resolve(setting)).filePath(fileName);
}

} // namespace vireloom
