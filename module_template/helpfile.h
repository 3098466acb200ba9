#pragma once

#include "userprompts.h"

#include <string>

namespace vireloom {

/// The per-revision help page of a plug-in: "<plug-in folder>/<plug-in base name>_<revision>.html".
class HelpFile {
public:
    /// \brief The help page of a revision, next to the given plug-in file.
    static std::string pathFor(const std::string& pluginPath, int revision);
    /// \brief The file this code was loaded from (the plug-in, or a test program).
    static std::string ownFilePath();
    /// \brief Opens the page with the desktop's browser, or says that it is missing.
    static void open(int revision, UserPrompts& prompts);
};

}  // namespace vireloom
