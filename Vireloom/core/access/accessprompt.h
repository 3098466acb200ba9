#pragma once
// How the access check asks the user for passwords without the core knowing any widget.
// The program answers with the password dialog; tests answer with scripted texts.

#include <string>

namespace vireloom {

struct PasswordEntry {
    std::string caption;
    int enableMask = 7; ///< AccessReadValues, AccessWriteValues, AccessLogProgram: which fields are editable
    std::string readPassword;
    std::string writePassword;
    std::string logProgramPassword;
};

class AccessPrompt {
public:
    virtual ~AccessPrompt() = default;
    /// Runs the password dialog modally; true on OK with the typed texts in entry.
    virtual bool AskPasswords(PasswordEntry& entry) = 0;
};

} // namespace vireloom
