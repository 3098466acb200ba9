#pragma once
// The template libraries of the code-wizard folder: the files "libVireloomCw*.so" in the folder
// itself (not below it), each loaded by its absolute path.

#include <QString>

#include <memory>
#include <vector>

namespace vireloom {

class CodeWizardTemplate;

class TemplateFolder {
public:
    /// \brief The templates of \a folder in file-name order; a library that does not load or lacks
    /// an entry point is left out. Nothing for a folder that is empty or not an absolute path.
    static std::vector<std::unique_ptr<CodeWizardTemplate>> Load(const QString& folder);
};

} // namespace vireloom
