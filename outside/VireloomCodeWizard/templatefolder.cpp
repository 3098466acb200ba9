/*
 * Lists a folder's matching files and keeps those that CodeWizardTemplate::Load accepts, handing
 * their ownership to the caller.
 */
#include "templatefolder.h"

#include <QDir>
#include <QFileInfo>

#include "codewizardtemplate.h"

namespace vireloom {

std::vector<std::unique_ptr<CodeWizardTemplate>> TemplateFolder::Load(const QString& folder)
{
    std::vector<std::unique_ptr<CodeWizardTemplate>> templates;
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        return templates;
    const QDir dir(folder);
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("libVireloomCw*.so")}, QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        // A null result skips just this file, so one failing library does not cost the others.
        if (auto loaded = CodeWizardTemplate::Load(file.absoluteFilePath()))
            templates.push_back(std::move(loaded));
    }
    return templates;
}

} // namespace vireloom
