// The access check against the simulator: passwords read from page 0 once, the dialog asked only
// for the levels still locked, levels kept per controller, and every way it refuses.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <deque>
#include <mutex>

#include "core/access/accesslevel.h"
#include "core/access/accessprompt.h"
#include "core/protocol/usernotices.h"
#include "simulatednetwork.h"

using namespace vireloom;
using vireloom::test::Greenhouse;

namespace {

QCoreApplication& UserInterfaceThread()
{
    // QCoreApplication keeps a reference to argc and uses argv for its whole life, so all of these
    // are static. The application is built on the first call, and Qt takes that thread as its main
    // one.
    static int argc = 1;
    static char name[] = "test_access_check";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    return application;
}

// Installs itself as the notice sink for as long as it lives and collects message boxes, so a test
// can count them without a window opening.
class NoticeRecorder : public UserNoticeSink {
public:
    NoticeRecorder() { UserNotices::setSink(this); }
    ~NoticeRecorder() override { UserNotices::setSink(nullptr); }
    void showMessageBox(const UserNotice& notice) override { boxes.push_back(notice); }
    void beep() override {}
    void logEvent(const QString&) override {}
    std::vector<UserNotice> boxes;
};

// Answers the password dialog from a script and remembers which fields it opened.
class ScriptedPrompt : public AccessPrompt {
public:
    struct Answer {
        bool ok;
        std::string read, write, logProgram;
    };
    bool AskPasswords(PasswordEntry& entry) override
    {
        // The question is recorded before the script is consulted, so masks also counts calls that
        // had no answer left.
        captions.push_back(entry.caption);
        masks.push_back(entry.enableMask);
        // An exhausted script acts like a cancelled dialog.
        if (answers.empty())
            return false;
        const Answer answer = answers.front();
        answers.pop_front();
        // The texts are filled in even when ok is false, so a test can cancel with a correct
        // password typed.
        entry.readPassword = answer.read;
        entry.writePassword = answer.write;
        entry.logProgramPassword = answer.logProgram;
        return answer.ok;
    }
    std::deque<Answer> answers;
    std::vector<int> masks;
    std::vector<std::string> captions;
};

// Every test starts its own simulated network through StartSecured(); the prompt is attached to
// the manager before that, in SetUp().
class AccessCheck : public test::SimulatedNetwork {
protected:
    void SetUp() override
    {
        UserInterfaceThread();
        m_manager.SetAccessPrompt(&m_prompt);
    }
    // Gives all controllers the same passwords, in the order read values, write values,
    // log/program.
    void StartSecured(bool security, std::array<std::string, 3> passwords)
    {
        sim::NetworkDescription network = Greenhouse(2);
        for (sim::ControllerDescription& c : network.controllers) {
            c.security = security;
            c.passwords = passwords;
        }
        Start(network);
    }
    // Counts the requests for page 0 by their exact text, which shows whether a check went to the
    // controller or used what it had kept.
    size_t PageReads(int controller)
    {
        size_t reads = 0;
        for (const std::string& text : Requests(controller))
            reads += text == "<5 0>" ? 1 : 0;
        return reads;
    }
    // Both text and caption must match, so other message boxes are not counted.
    int IncorrectPasswordBoxes() const
    {
        int count = 0;
        for (const UserNotice& box : m_notices.boxes)
            count += box.text == QStringLiteral("Incorrect password.") &&
                     box.caption == QStringLiteral("Vireloom -- Password");
        return count;
    }

    ScriptedPrompt m_prompt;
    NoticeRecorder m_notices;
};

// Access can be open for two reasons: security is off although passwords are set, or security is
// on but all passwords are empty.
TEST_F(AccessCheck, SecurityOffOrNoPasswordsOpensWithoutAsking)
{
    StartSecured(false, {"rd", "Wr1", "Log_9"});
    EXPECT_EQ(Record(0).CheckAccess(7), 1);
    EXPECT_EQ(Record(0).CheckAccess(7), 1);
    // Access was granted because nothing is locked, so no level is recorded as unlocked.
    EXPECT_EQ(Record(0).UnlockedLevels(), 0);
    EXPECT_EQ(PageReads(0), 1u); // read once, kept
    EXPECT_TRUE(m_prompt.masks.empty());

    // Changed before the first check of this controller, so that check reads the new settings.
    m_network->withController(1, [](sim::ControllerState& state) {
        state.settings.setSecurity(true);
        for (int level = 0; level < 3; ++level)
            state.settings.setPassword(level, "");
        state.storeSettings();
    });
    EXPECT_EQ(Record(1).CheckAccess(6), 1);
    EXPECT_TRUE(m_prompt.masks.empty());
}

// The second check wants mask 6, but level 2 is already open, so the dialog is asked for 4 alone.
TEST_F(AccessCheck, AsksOnlyForTheLevelsStillLocked)
{
    StartSecured(true, {"rd", "Wr1", "Log_9"});
    m_prompt.answers = {{true, "", "Wr1", ""}, {true, "", "", "Log_9"}};
    EXPECT_EQ(Record(0).CheckAccess(AccessWriteValues), 1);
    EXPECT_EQ(Record(0).CheckAccess(AccessWriteValues | AccessLogProgram), 1);
    EXPECT_EQ(m_prompt.masks, (std::vector<int>{2, 4}));
    EXPECT_EQ(m_prompt.captions.front(), "Vireloom - Password Needed");
    EXPECT_EQ(Record(0).CheckAccess(6), 1); // no third question
    EXPECT_EQ(m_prompt.masks.size(), 2u);
    EXPECT_EQ(IncorrectPasswordBoxes(), 0);
}

// One dialog answers two levels, one of them wrongly. The check as a whole fails, yet the matching
// level stays open, so the retry asks for 2 instead of 6.
TEST_F(AccessCheck, WrongPasswordKeepsTheLevelsThatMatched)
{
    StartSecured(true, {"rd", "Wr1", "Log_9"});
    m_prompt.answers = {{true, "", "wr1", "Log_9"}, {true, "", "Wr1", ""}};
    EXPECT_EQ(Record(0).CheckAccess(6), 0); // letter case counts
    EXPECT_EQ(IncorrectPasswordBoxes(), 1);
    EXPECT_EQ(Record(0).UnlockedLevels(), AccessLogProgram);
    EXPECT_EQ(Record(0).CheckAccess(6), 1);
    EXPECT_EQ(m_prompt.masks, (std::vector<int>{6, 2}));
}

TEST_F(AccessCheck, RefusesOnCancelOnSilenceAndWhileAnotherCheckRuns)
{
    StartSecured(true, {"rd", "Wr1", "Log_9"});
    // The password is right but the dialog is cancelled, so the check must refuse without an
    // "Incorrect password." box.
    m_prompt.answers = {{false, "rd", "", ""}};
    EXPECT_EQ(Record(0).CheckAccess(1), 0);
    EXPECT_EQ(IncorrectPasswordBoxes(), 0);

    // Setting the flag by hand stands in for a check in progress. It has to be cleared again, or
    // the checks below would be refused for this reason and not for the silence.
    m_manager.AccessCheckRunning().test_and_set();
    EXPECT_EQ(Record(0).CheckAccess(1), 0);
    m_manager.AccessCheckRunning().clear();

    sim::Faults silent;
    silent.silent = true;
    m_network->setFaults(1, silent);
    EXPECT_EQ(Record(1).CheckAccess(1), 0);
    EXPECT_EQ(Record(1).CheckAccess(1), 0);
    EXPECT_EQ(PageReads(1), 2u); // tried again on the next check
    // Just the cancelled check reached the dialog; neither the busy one nor the two silent ones
    // did.
    EXPECT_EQ(m_prompt.masks.size(), 1u);
}

// Both controllers share their passwords, so "rd" would fit the second one too. Moving the record
// to the other address must still drop the open level, read page 0 there and ask again.
TEST_F(AccessCheck, LevelsOpenedForOneControllerNeverOpenAnother)
{
    StartSecured(true, {"rd", "Wr1", "Log_9"});
    m_prompt.answers = {{true, "rd", "", ""}, {false, "", "", ""}};
    EXPECT_EQ(Record(0).CheckAccess(1), 1);
    Record(0).SetAddress(m_network->controllerAddress(1));
    EXPECT_EQ(Record(0).CheckAccess(1), 0);
    EXPECT_EQ(Record(0).UnlockedLevels(), 0);
    EXPECT_EQ(PageReads(1), 1u);
    EXPECT_EQ(m_prompt.masks, (std::vector<int>{1, 1}));
}

} // namespace
