// The module requests of the sheet's session against the simulator, for every type: the exact
// texts that reach the controller, what the module keeps, and the failure paths.
#include "busyretry.h"
#include "moduletype1.h"
#include "moduletype2.h"
#include "moduletype3.h"
#include "moduletype4.h"
#include "moduletype5.h"
#include "moduletype6.h"
#include "moduletype7.h"
#include "modulesession.h"
#include "recordingprompts.h"
#include "simulatedbench.h"
#include "vireloomplugin.h"

#include <QLibrary>

#include <gtest/gtest.h>

namespace vireloom {
namespace {

using Texts = std::vector<std::string>;

// Expected point counts of one module type, the beeper counted among the outputs. Type 1 has 4
// inputs and 3 outputs, which are its seven points. The session takes both counts from here, and
// the output count also fixes how many value pairs a write of the outputs carries.
struct TypeCase {
    const ModuleType* type;
    int inputs;
    int outputs;
};

// The rows must stay in type number order from 1 to 7, because openType() finds a row by its
// position.
const TypeCase kTypeCases[] = {
    {&kModuleType1, 4, 3}, {&kModuleType2, 6, 3}, {&kModuleType3, 7, 3}, {&kModuleType4, 4, 5},
    {&kModuleType5, 8, 1}, {&kModuleType6, 8, 1}, {&kModuleType7, 8, 1},
};

const std::string kCannotReadConfiguration =
    "Cannot read module configuration.\r\n\r\nPlease check the connections and make sure the units are powered.";
// Expected for a refused module name as well as for a refused configuration, since both failures
// show this same text.
const std::string kCannotWriteConfiguration =
    "Cannot write module configuration.\r\n\r\nPlease check the connections and make sure the units are powered.";

// Spells out the request that writes a whole configuration. Each byte is followed by a blank, the
// last one too, so a configuration starting 5, 0 for module 1 begins "<73 1 5 0 " and the text
// ends in " >".
std::string configurationText(int module, const ModuleConfiguration& bytes)
{
    std::string text = "<73 " + std::to_string(module) + " ";
    // std::to_string takes the byte as an int, so it gives decimal digits and not a character.
    for (std::uint8_t byte : bytes)
        text += std::to_string(byte) + " ";
    return text + ">";
}

// Ties a fault to one command number. The caller then sets how many answers are to be spoiled and
// in what way, and hands the result to the bench for the module under test.
sim::Faults faultsFor(int command)
{
    sim::Faults faults;
    faults.command = command;
    return faults;
}

// Gives each test its own simulator and recorded prompts, and a session that exists only after
// open() or openType(). The session is declared last, so it is destroyed before the prompts it was
// built with.
class ModuleSessionTest : public ::testing::Test {
protected:
    // Replaces the session and fills in the identity by hand, before any request is made. The
    // module number equals the type number, so type 4 is reached as node 4. The bench and the
    // recorded prompts outlive the replaced session, which matters to tests that open several
    // types in a loop.
    void open(const TypeCase& test)
    {
        m_session = std::make_unique<ModuleSession>(*test.type, m_prompts);
        ModuleIdentity& identity = m_session->identity();
        identity.address = m_bench.address();
        identity.moduleNumber = test.type->typeNumber;
        identity.moduleName = "Unit" + std::to_string(test.type->typeNumber);
        identity.typeNumber = test.type->typeNumber;
        identity.inputCount = test.inputs;
        identity.outputCount = test.outputs;
    }
    // Accepts 1 to 7 only, as the number goes unchecked into the table.
    void openType(int typeNumber) { open(kTypeCases[typeNumber - 1]); }
    ModuleSession& session() { return *m_session; }
    // Copies the bytes straight out of the simulated module without sending a request. This gives
    // the tests a second source to compare the session with, and leaves the list of requests
    // untouched.
    ModuleConfiguration moduleConfiguration(int module)
    {
        return m_bench.withModule(module, [](sim::ModuleState& state) {
            ModuleConfiguration bytes{};
            std::copy(state.config.begin(), state.config.end(), bytes.begin());
            return bytes;
        });
    }

    SimulatedBench m_bench;
    RecordingPrompts m_prompts;
    std::unique_ptr<ModuleSession> m_session;
};

// Takes each type through one whole sequence: read and write the configuration, rename the module,
// read and write names, read values, write outputs. Taking the requests after each step empties
// the list, so every expectation sees the texts of its own step only.
TEST_F(ModuleSessionTest, RequestTextsOfEveryType)
{
    for (const TypeCase& test : kTypeCases) {
        const int m = test.type->typeNumber;
        const std::string node = std::to_string(m);
        SCOPED_TRACE("type " + node);
        open(test);
        m_bench.takeRequests();

        ASSERT_EQ(session().readConfiguration(), 1);
        EXPECT_EQ(m_bench.takeRequests(), Texts{"<72 " + node + ">"});
        EXPECT_EQ(session().savedConfiguration(), moduleConfiguration(m));
        EXPECT_FALSE(session().isConfigModified());

        // Flipping a bit makes the byte differ from the saved one whatever the module held, so
        // there is surely something to write.
        session().editedConfiguration()[0] ^= 0x02;
        session().editedConfiguration()[20] = 200;  // a byte no page owns travels as it is
        // Copied before the write, so that the request, the module and the session are all judged
        // by what was meant to be sent.
        const ModuleConfiguration edited = session().editedConfiguration();
        ASSERT_EQ(session().writeConfiguration(), 1);
        EXPECT_EQ(m_bench.takeRequests(), Texts{configurationText(m, edited)});
        EXPECT_EQ(moduleConfiguration(m), edited);
        EXPECT_FALSE(session().isConfigModified());

        // The configuration was written just before and is unchanged, so applying sends the name
        // alone. "Ab" travels as the codes 65 and 98 with a closing 0, and this request has a
        // blank before the bracket.
        session().setEditedModuleName("Ab");
        ASSERT_EQ(session().applyChanges(), ModuleSession::ApplyOutcome::Done);
        EXPECT_EQ(m_bench.takeRequests(), Texts{"<74 " + node + " 65 98 0 >"});
        EXPECT_EQ(session().identity().moduleName, "Ab");
        EXPECT_EQ(m_bench.withModule(m, [](sim::ModuleState& state) { return state.name; }), "Ab");

        ASSERT_EQ(session().readNames(), 1);
        EXPECT_EQ(m_bench.takeRequests(), Texts{"<79 " + node + ">"});
        // Works on a copy, because the session finds the names to send by comparing them with its
        // own. Only point 2 differs, so one request goes out: the point number, the codes 70 97
        // 110 95 49 of "Fan_1" and a closing 0.
        VariableNames names = session().variableNames();
        names[2] = "Fan_1";
        ASSERT_EQ(session().writeNames(names, true), 1);
        EXPECT_EQ(m_bench.takeRequests(), Texts{"<76 " + node + " 2 70 97 110 95 49 0>"});
        EXPECT_EQ(session().variableNames()[2], "Fan_1");
        EXPECT_EQ(m_bench.withModule(m, [](sim::ModuleState& state) { return state.names[2]; }), "Fan_1");

        // The result means different things by type. A strict type reports plain success as 1, the
        // others report how many values arrived, here 16. The argument true puts a <80> in front
        // of the <83>, and false leaves it out.
        EXPECT_EQ(session().readValues(true), test.type->strictValueRead ? 1 : 16);
        EXPECT_EQ(m_bench.takeRequests(), (Texts{"<80>", "<83 " + node + ">"}));
        EXPECT_GT(session().readValues(false), 0);
        EXPECT_EQ(m_bench.takeRequests(), Texts{"<83 " + node + ">"});

        // Each output takes two numbers: -1 becomes 255 255 and kLeaveUnchanged becomes 128 1.
        // Type 1 with three outputs therefore sends "<84 1 255 255 128 1 128 1 >", while types 5
        // to 7 send the beeper's pair alone.
        std::string outputs = "<84 " + node + " 255 255 ";
        session().values()[0] = -1;
        for (int point = 1; point < test.outputs; ++point) {
            session().values()[static_cast<std::size_t>(point)] = ModuleRequests::kLeaveUnchanged;
            outputs += "128 1 ";
        }
        ASSERT_EQ(session().writeOutputs(), 1);
        EXPECT_EQ(m_bench.takeRequests(), Texts{outputs + ">"});
        EXPECT_TRUE(m_prompts.prompts().empty());
    }
}

TEST_F(ModuleSessionTest, ResetRequestsOfEveryPlugin)
{
    for (const TypeCase& test : kTypeCases) {
        const int m = test.type->typeNumber;
        SCOPED_TRACE("Vireloom_" + std::to_string(m));
        QLibrary library(QString::fromLocal8Bit(std::getenv("VIRELOOM_PLUGIN_DIR")) +
                         QStringLiteral("/Vireloom_%1.so").arg(m));
        // Keeps the plug-in loaded for the rest of the process, so a function resolved from it
        // stays callable.
        library.setLoadHints(QLibrary::PreventUnloadHint);
        ASSERT_TRUE(library.load()) << library.errorString().toStdString();
        auto reset = reinterpret_cast<VireloomResetModuleFn>(library.resolve("VireloomDLL_ResetModule"));
        ASSERT_NE(reset, nullptr);
        m_bench.takeRequests();
        const std::string address = m_bench.address();
        // The last argument selects the request: 0 sends command 64, while 1 and 2 both send
        // command 65.
        EXPECT_EQ(reset(address.c_str(), m, 0), 1);
        EXPECT_EQ(reset(address.c_str(), m, 1), 1);
        EXPECT_EQ(reset(address.c_str(), m, 2), 1);
        const std::string node = std::to_string(m);
        EXPECT_EQ(m_bench.takeRequests(), (Texts{"<64 " + node + ">", "<65 " + node + ">", "<65 " + node + ">"}));
    }
}

TEST_F(ModuleSessionTest, ResetWithoutAnswerFails)
{
    QLibrary library(QString::fromLocal8Bit(std::getenv("VIRELOOM_PLUGIN_DIR")) + QStringLiteral("/Vireloom_4.so"));
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    auto reset = reinterpret_cast<VireloomResetModuleFn>(library.resolve("VireloomDLL_ResetModule"));
    sim::Faults faults = faultsFor(64);
    // One lost answer is enough to make the call return 0, so the reset is not saved by a second
    // attempt. A null address gives 0 as well.
    faults.drop = 1;
    m_bench.setModuleFaults(4, faults);
    EXPECT_EQ(reset(m_bench.address().c_str(), 4, 0), 0);
    EXPECT_EQ(reset(nullptr, 4, 0), 0);
}

TEST_F(ModuleSessionTest, ConfigurationReadRetriesAndKeepsDataOnFailure)
{
    openType(4);
    ASSERT_EQ(session().readConfiguration(), 1);
    const ModuleConfiguration before = session().savedConfiguration();
    m_bench.takeRequests();

    sim::Faults twice = faultsFor(72);
    // A read makes up to three attempts. Two answers of not ready still leave the third to
    // succeed, which gives three equal requests and no prompt.
    twice.notReady = 2;
    m_bench.setModuleFaults(4, twice);
    EXPECT_EQ(session().readConfiguration(), 1);
    EXPECT_EQ(m_bench.takeRequests(), Texts(3, "<72 4>"));
    EXPECT_TRUE(m_prompts.prompts().empty());

    // An edit is pending when the read fails, so the test can tell that neither the saved bytes
    // nor the user's unsaved change is lost.
    session().editedConfiguration()[1] ^= 0x01;
    const ModuleConfiguration edited = session().editedConfiguration();
    sim::Faults thrice = faultsFor(72);
    // Three refusals use up all attempts. Only then does the user see a message, and just one.
    thrice.notReady = 3;
    m_bench.setModuleFaults(4, thrice);
    EXPECT_EQ(session().readConfiguration(), 0);
    EXPECT_EQ(m_prompts.texts(), Texts{kCannotReadConfiguration});
    EXPECT_EQ(m_prompts.prompts().front().caption, "Vireloom");
    EXPECT_EQ(session().savedConfiguration(), before);
    EXPECT_EQ(session().editedConfiguration(), edited);
}

TEST_F(ModuleSessionTest, DamagedConfigurationReplyNeverMarksTheSheetModified)
{
    openType(5);
    session().clearConfigurationsAndNames();
    sim::Faults damaged = faultsFor(72);
    // A reply damaged in the middle fails the read without a prompt. Saved and edited bytes must
    // still agree afterwards, since a difference between them is what counts as a change to be
    // written.
    damaged.malformed = 1;
    damaged.malformedAt = 5;
    m_bench.setModuleFaults(5, damaged);
    EXPECT_EQ(session().readConfiguration(), 0);
    EXPECT_TRUE(m_prompts.prompts().empty());
    EXPECT_FALSE(session().isConfigModified());
    // So a plain Apply writes nothing over the module's configuration.
    m_bench.takeRequests();
    EXPECT_EQ(session().applyChanges(), ModuleSession::ApplyOutcome::Done);
    EXPECT_TRUE(m_bench.takeRequests().empty());

    sim::Faults shortened = faultsFor(72);
    // A reply cut to three bytes still counts as read. The first three bytes come from the module,
    // the rest are zero, and the number received is kept so that callers can tell.
    shortened.shortReply = 1;
    shortened.shortKeep = 3;
    m_bench.setModuleFaults(5, shortened);
    const ModuleConfiguration full = moduleConfiguration(5);
    EXPECT_EQ(session().readConfiguration(), 1);
    EXPECT_EQ(session().configurationBytesReceived(), 3);
    ModuleConfiguration expected{};
    std::copy_n(full.begin(), 3, expected.begin());
    EXPECT_EQ(session().savedConfiguration(), expected);
    EXPECT_FALSE(session().isConfigModified());
}

TEST_F(ModuleSessionTest, ShortValueRepliesPerType)
{
    // Type 2 reads strictly and type 4 does not. With five values in the reply the strict read
    // returns 0 and the other returns 5.
    for (int typeNumber : {2, 4}) {
        SCOPED_TRACE("type " + std::to_string(typeNumber));
        openType(typeNumber);
        // The marker 77 shows which places were written: index 5 is the first one past the five
        // values received.
        session().values().fill(77);
        sim::Faults shortened = faultsFor(83);
        shortened.shortReply = 1;
        shortened.shortKeep = 5;
        m_bench.setModuleFaults(typeNumber, shortened);
        EXPECT_EQ(session().readValues(false), typeNumber == 2 ? 0 : 5);
        EXPECT_EQ(session().values()[5], 77);
    }
}

TEST_F(ModuleSessionTest, SilentRefreshStillReadsTheValues)
{
    openType(2);
    sim::Faults silent = faultsFor(80);
    silent.drop = 1;
    // The <80> request names no module, so its fault is set on node 0 of the network instead of on
    // module 2. Its lost answer is neither repeated nor reported, and the values are still asked
    // for.
    m_bench.network().setFaults(0, silent);
    m_bench.takeRequests();
    EXPECT_EQ(session().readValues(true), 1);
    EXPECT_EQ(m_bench.takeRequests(), (Texts{"<80>", "<83 2>"}));
}

TEST_F(ModuleSessionTest, NameReadWithTooFewNamesFails)
{
    openType(6);
    sim::Faults shortened = faultsFor(79);
    // All three attempts get four names where type 6 has nine points, so each counts as failed and
    // one message follows.
    shortened.shortReply = 3;
    shortened.shortKeep = 4;
    m_bench.setModuleFaults(6, shortened);
    m_bench.takeRequests();
    EXPECT_EQ(session().readNames(), 0);
    EXPECT_EQ(m_bench.takeRequests(), Texts(3, "<79 6>"));
    EXPECT_EQ(m_prompts.texts(),
              Texts{"Cannot read module variable names.\r\n\r\nPlease check the connections and make sure the units "
                    "are powered."});
}

TEST_F(ModuleSessionTest, RefusedConfigurationWriteStaysToBeWritten)
{
    openType(1);
    ASSERT_EQ(session().readConfiguration(), 1);
    session().editedConfiguration()[3] ^= 0x04;
    const ModuleConfiguration edited = session().editedConfiguration();
    sim::Faults refused = faultsFor(73);
    // Spoils exactly as many answers as one write has attempts. The first apply fails completely,
    // and the second meets a working module and sends the same bytes again.
    refused.replace = 3;
    refused.replacement = "<?>";
    m_bench.setModuleFaults(1, refused);
    m_bench.takeRequests();

    EXPECT_EQ(session().applyChanges(), ModuleSession::ApplyOutcome::ConfigurationFailed);
    EXPECT_EQ(m_prompts.texts(), Texts{kCannotWriteConfiguration});
    EXPECT_TRUE(session().isConfigModified());
    EXPECT_EQ(m_bench.takeRequests(), Texts(3, configurationText(1, edited)));

    EXPECT_EQ(session().applyChanges(), ModuleSession::ApplyOutcome::Done);
    EXPECT_EQ(m_bench.takeRequests(), Texts{configurationText(1, edited)});
    EXPECT_EQ(moduleConfiguration(1), edited);
}

TEST_F(ModuleSessionTest, RefusedNameWriteKeepsTheOldName)
{
    openType(7);
    session().setEditedModuleName("Doors");
    sim::Faults refused = faultsFor(74);
    // The three refusals are used up by the first apply, so the second part runs without faults.
    // There an empty edited name counts as nothing to change: no request goes out and the old name
    // stays.
    refused.replace = 3;
    refused.replacement = "<?>";
    m_bench.setModuleFaults(7, refused);
    EXPECT_EQ(session().applyChanges(), ModuleSession::ApplyOutcome::NameFailed);
    EXPECT_EQ(session().identity().moduleName, "Unit7");
    EXPECT_EQ(m_prompts.texts(), Texts{kCannotWriteConfiguration});

    m_bench.takeRequests();
    session().setEditedModuleName("");
    EXPECT_EQ(session().applyChanges(), ModuleSession::ApplyOutcome::Done);
    EXPECT_TRUE(m_bench.takeRequests().empty());
    EXPECT_EQ(session().identity().moduleName, "Unit7");
}

TEST_F(ModuleSessionTest, RefusedVariableNamesAreNotTaken)
{
    const std::string shortText =
        "Cannot write module variable names.\r\n\r\nPlease check the connections and make sure the units are powered.";
    const std::string longText =
        "Cannot write module variable names.\r\n\r\nThe controller may be busy.\r\n\r\nPlease try again.\r\n\r\nIf the "
        "condition persists, please check the connections and make sure the units are powered.";
    for (int typeNumber : {3, 6}) {
        SCOPED_TRACE("type " + std::to_string(typeNumber));
        openType(typeNumber);
        // The prompts of the previous type would otherwise be compared with this type's text.
        m_prompts.clear();
        VariableNames names;
        names[0] = "Horn";
        names[1] = "Vent";
        names[2] = "Mist";
        sim::Faults refused = faultsFor(76);
        // Unlike the configuration, a name is not sent again after a refusal, so a single bad
        // answer fails the call. The following call succeeds with three requests, one for each
        // name set, and a third call finds nothing changed and sends nothing.
        refused.replace = 1;
        refused.replacement = "<?>";
        m_bench.setModuleFaults(typeNumber, refused);
        EXPECT_EQ(session().writeNames(names, true), 0);
        EXPECT_EQ(m_prompts.texts(), Texts{typeNumber == 3 ? longText : shortText});
        EXPECT_EQ(session().variableNames()[1], "");

        m_bench.takeRequests();
        EXPECT_EQ(session().writeNames(names, true), 1);
        EXPECT_EQ(m_bench.takeRequests().size(), 3u);
        EXPECT_EQ(session().variableNames()[1], "Vent");
        m_bench.takeRequests();
        EXPECT_EQ(session().writeNames(names, true), 1);
        EXPECT_TRUE(m_bench.takeRequests().empty());
    }
}

// Two retry layers work on top of each other. Every read makes three attempts and ends in a
// warning, and BusyRetry repeats the read five times before it asks. Yes starts a second series
// and No ends it with false, which gives 2 * 5 * 3 = 30 requests.
TEST_F(ModuleSessionTest, BusyControllerAsksAfterEveryFiveSends)
{
    openType(4);
    sim::Faults busy = faultsFor(72);
    busy.notReady = sim::Faults::kAlways;
    m_bench.setModuleFaults(4, busy);
    m_prompts.answerNext(true);
    m_prompts.answerNext(false);
    m_bench.takeRequests();
    EXPECT_FALSE(BusyRetry::untilDone([this] { return session().readConfiguration(); }, m_prompts));
    EXPECT_EQ(m_bench.takeRequests().size(), 2u * BusyRetry::kSendsPerSeries * 3u);
    // Notes how many warnings came before each question. The values 5 and 10 prove that the
    // question comes after a full series and not after each failed read.
    std::vector<int> questionsAfterWarnings;
    int warnings = 0;
    for (const RecordingPrompts::Prompt& prompt : m_prompts.prompts()) {
        if (!prompt.question) {
            ++warnings;
            continue;
        }
        questionsAfterWarnings.push_back(warnings);
        EXPECT_EQ(prompt.text, "The controller is busy.\r\n\r\nWould you like to try again?");
        EXPECT_EQ(prompt.caption, "Tessmark -- Change Outputs");
    }
    EXPECT_EQ(questionsAfterWarnings, (std::vector<int>{5, 10}));

    // Once the module answers again, a Yes leads to the read.
    busy.notReady = 0;
    m_bench.setModuleFaults(4, busy);
    m_prompts.clear();
    EXPECT_TRUE(BusyRetry::untilDone([this] { return session().readConfiguration(); }, m_prompts));
    EXPECT_TRUE(m_prompts.prompts().empty());
}

}  // namespace
}  // namespace vireloom
