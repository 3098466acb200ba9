/*
 * Decides whether the asked access levels are open for a controller, asking the user for passwords
 * where needed. CheckAccess() compares the asked bits with those already open, loads the passwords
 * if necessary, prompts, and records the levels whose passwords match. Opened levels and passwords
 * belong to one address and are dropped when another is checked. The mutex guards this state in
 * short sections, while the page read and the prompt run without it.
 */
#include "accesscheck.h"

#include <QString>

#include <string.h>

#include "accesslevel.h"
#include "accessprompt.h"
#include "core/protocol/busyclaim.h"
#include "core/protocol/controllerreplies.h"
#include "core/protocol/usernotices.h"
#include "core/serial/controllersettingsblock.h"

namespace vireloom {

namespace {

// The three bits together give 7; other bits of a requested mask are dropped.
constexpr int AccessLevelMask = AccessReadValues | AccessWriteValues | AccessLogProgram;

// explicit_bzero is used because a plain memset before the text is discarded may be optimised
// away. It must come before clear(), after which size() is 0 and nothing would be overwritten.
void Wipe(std::string& text)
{
    explicit_bzero(text.data(), text.size());
    text.clear();
}

} // namespace

AccessCheck::~AccessCheck()
{
    ForgetLocked();
}

/// \brief Reads the three passwords from the settings block (page 0 of the log memory); 1 when read.
/// The page is not kept: it holds the passwords in the clear.
int AccessCheck::ReadAccessPasswords(const Road& road)
{
    BlockBuffer page{};
    const int received = road.readSettingsPage ? road.readSettingsPage(page) : 0;
    if (!ControllerReplies::isCompleteLogPage(received)) {
        explicit_bzero(page.data(), page.size());
        return 0;
    }
    // Page 0 holds the controller's settings block.
    using Block = ControllerSettingsBlock;
    // With the security option off all three passwords are stored as empty, which NoPasswordSet()
    // later takes as free access.
    const bool securityOn = (Block::Options(page) & Block::OptionPasswordSecurity) != 0;
    {
        // The lock is taken only after the page has arrived, and the passwords, the loaded flag
        // and the owner change together under it.
        const std::lock_guard lock(m_mutex);
        m_readPassword = securityOn ? Block::PasswordText(page, Block::ReadValues) : std::string();
        m_writePassword = securityOn ? Block::PasswordText(page, Block::WriteValues) : std::string();
        m_logProgramPassword = securityOn ? Block::PasswordText(page, Block::LogProgram) : std::string();
        m_passwordsLoaded = 1;
        m_accessOwner = road.addressText;
    }
    explicit_bzero(page.data(), page.size());
    return 1;
}

// Setting 0 makes the next check that still needs a level read the page again; levels already open
// stay open.
void AccessCheck::SetPasswordsLoaded(int loaded)
{
    const std::lock_guard lock(m_mutex);
    m_passwordsLoaded = loaded;
}

int AccessCheck::PasswordsLoaded() const
{
    const std::lock_guard lock(m_mutex);
    return m_passwordsLoaded;
}

int AccessCheck::UnlockedLevels() const
{
    const std::lock_guard lock(m_mutex);
    return m_unlockedLevels;
}

void AccessCheck::ForgetAccess()
{
    const std::lock_guard lock(m_mutex);
    ForgetLocked();
}

// Called with the lock held (or by the destructor).
void AccessCheck::ForgetLocked()
{
    m_unlockedLevels = 0;
    Wipe(m_readPassword);
    Wipe(m_writePassword);
    Wipe(m_logProgramPassword);
    m_passwordsLoaded = 0;
}

bool AccessCheck::NoPasswordSet() const
{
    const std::lock_guard lock(m_mutex);
    return m_readPassword.empty() && m_writePassword.empty() && m_logProgramPassword.empty();
}

bool AccessCheck::AskForPasswords(int needed, AccessPrompt* prompt, PasswordEntry& entry)
{
    if (prompt == nullptr)
        return false;
    entry.caption = "Vireloom - Password Needed";
    entry.enableMask = needed;
    return prompt->AskPasswords(entry);
}

// Only levels in needed are compared, and a match adds its bit without closing others. With level
// 1 open and needed 6, a correct write password alone gives 3.
int AccessCheck::UnlockMatching(int needed, const PasswordEntry& entry)
{
    const std::lock_guard lock(m_mutex);
    if ((needed & AccessReadValues) != 0 && entry.readPassword == m_readPassword)
        m_unlockedLevels |= AccessReadValues;
    if ((needed & AccessWriteValues) != 0 && entry.writePassword == m_writePassword)
        m_unlockedLevels |= AccessWriteValues;
    if ((needed & AccessLogProgram) != 0 && entry.logProgramPassword == m_logProgramPassword)
        m_unlockedLevels |= AccessLogProgram;
    return m_unlockedLevels;
}

/// \brief 1 when every asked access level is open, asking the user for the passwords of those still
/// locked; 0 when refused. Levels opened stay open for this controller.
int AccessCheck::CheckAccess(int levelMask, const Road& road)
{
    const int mask = levelMask & AccessLevelMask;
    int needed = 0;
    bool passwordsLoaded = false;
    {
        const std::lock_guard lock(m_mutex);
        if (road.addressText != m_accessOwner)
            ForgetLocked(); // levels opened for another controller never open this one
        // For example, mask 6 with level 2 already open leaves 4, so only the log and program
        // password is asked.
        needed = mask & ~m_unlockedLevels;
        passwordsLoaded = m_passwordsLoaded != 0;
    }
    if (needed == 0)
        return 1;
    // The flag is shared by the whole process, so a check started while another holds it is
    // refused without a prompt.
    const BusyClaim claim(road.running);
    if (!claim.Claimed())
        return 0;
    if (!passwordsLoaded && !ReadAccessPasswords(road))
        return 0;
    // No level is recorded as open here; the next check comes this way again, without another page
    // read while the passwords stay loaded.
    if (NoPasswordSet())
        return 1;
    PasswordEntry entry;
    const bool confirmed = AskForPasswords(needed, road.prompt, entry);
    const int unlocked = confirmed ? UnlockMatching(needed, entry) : 0;
    // The typed texts are wiped before any of the returns below, whether the user confirmed or
    // cancelled.
    Wipe(entry.readPassword);
    Wipe(entry.writePassword);
    Wipe(entry.logProgramPassword);
    // Cancelling, or having no prompt, refuses without the notice about a wrong password.
    if (!confirmed)
        return 0;
    if ((unlocked & mask) == mask)
        return 1;
    UserNotices::failure(QStringLiteral("access check"),
                         UserNotice{NoticeIcon::Exclamation, QStringLiteral("Vireloom -- Password"),
                                    QStringLiteral("Incorrect password."), 0});
    return 0;
}

} // namespace vireloom
