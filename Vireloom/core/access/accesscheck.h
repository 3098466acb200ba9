#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

#include "core/protocol/datagramexchange.h"

namespace vireloom {

class AccessPrompt;
struct PasswordEntry;

/// \brief The access levels one controller's passwords opened, and the check that opens them: the
/// three passwords are read once from the controller's settings block (page 0 of its log memory),
/// the user is asked for those of the levels still locked, and a level opened stays open for that
/// controller. The passwords are never logged; they are wiped when forgotten.
///
/// Thread-safe: the state has a lock of its own, never held across the page read or the prompt.
class AccessCheck {
public:
    /// \brief What a check needs of its controller record, handed over with each call.
    struct Road {
        std::string addressText;     ///< the controller's address as entered
        std::atomic_flag& running;   ///< the process-wide "an access check runs" flag
        AccessPrompt* prompt;        ///< who asks the user; nullptr when nobody can be asked
        /// Reads page 0 of the log memory (the wait cursor shown); the bytes received.
        std::function<int(BlockBuffer& page)> readSettingsPage;
    };

    AccessCheck() = default;
    ~AccessCheck();
    AccessCheck(const AccessCheck&) = delete;
    AccessCheck& operator=(const AccessCheck&) = delete;

    int CheckAccess(int levelMask, const Road& road);
    int ReadAccessPasswords(const Road& road);
    void SetPasswordsLoaded(int loaded);
    int PasswordsLoaded() const;
    int UnlockedLevels() const;
    /// \brief Locks every level again and wipes the passwords; they are read anew at the next check.
    void ForgetAccess();

private:
    void ForgetLocked();
    bool NoPasswordSet() const;
    static bool AskForPasswords(int needed, AccessPrompt* prompt, PasswordEntry& entry);
    int UnlockMatching(int needed, const PasswordEntry& entry);

    mutable std::mutex m_mutex;
    int m_passwordsLoaded = 0;
    int m_unlockedLevels = 0;
    std::string m_readPassword;
    std::string m_writePassword;
    std::string m_logProgramPassword;
    std::string m_accessOwner;
};

} // namespace vireloom
