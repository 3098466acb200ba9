/*
 * Builds help paths by joining names only; whether the folder or file exists is not checked here.
 */
#include "helptopics.h"

#include <QDir>

namespace vireloom {

QString HelpTopics::Folder(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("help"));
}

QString HelpTopics::PathOf(const QString& folder, const char* topic)
{
    return QDir(folder).filePath(QString::fromLatin1(topic));
}

} // namespace vireloom
