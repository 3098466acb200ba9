/*
 * Derives the work file's path from text alone; nothing on disk is created or checked.
 */
#include "workfilepath.h"

#include <QDir>
#include <QFileInfo>

namespace vireloom {

QString WorkFilePath::For(const QString& folder, const QString& templatePath, const QString& moduleName)
{
    QString safe;
    for (const QChar c : moduleName.trimmed()) {
        const bool allowed = (c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('-')
            || c == QLatin1Char('_');
        safe += allowed ? c : QLatin1Char('_');
    }
    if (safe.isEmpty() || safe.count(QLatin1Char('_')) == safe.size())
        return {};
    // Just the last suffix goes: "libA.b.so" gives "libA.b".
    const QString base = QFileInfo(templatePath).completeBaseName();
    return QDir(folder).filePath(base + QLatin1Char('_') + safe + QStringLiteral(".cwt"));
}

} // namespace vireloom
