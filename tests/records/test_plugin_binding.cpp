// Module plug-in binding: the file by type number from the plug-in folder only, the fallback to
// Vireloom_1 where it applies, a missing file or entry point found again on every call, and the
// module operations that call the plug-ins.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "core/records/moorwarden.h"
#include "core/records/pluginbinding.h"
#include "fakerecordhost.h"
#include "vireloomplugin.h"

using vireloom::IoModule;
using vireloom::Moorwarden;
using vireloom::PluginBinding;

namespace {

using LastConfigurationFn = const char* (*)();

class PluginBindingTest : public ::testing::Test {
protected:
    // The environment belongs to the whole process and one test points the variable at a temporary
    // folder, so the folder is set again before each test.
    void SetUp() override { qputenv("VIRELOOM_PLUGIN_DIR", QByteArrayLiteral(RECORDS_TEST_PLUGIN_DIR)); }

    // The type-1 test plug-in keeps a text of its last call, which this reads back through an
    // extra entry point. It is looked up without fallback, and if it is missing the placeholder
    // text makes the comparison fail instead of calling a null pointer.
    static std::string LastPluginCall()
    {
        const auto last = PluginBinding::Find<LastConfigurationFn>(1, "TestPlugin_LastConfiguration", false);
        return last != nullptr ? std::string(last()) : std::string("<no test plug-in>");
    }
};

TEST_F(PluginBindingTest, FileIsNamedByTypeInThePluginFolder)
{
    EXPECT_EQ(PluginBinding::FileName(3), "Vireloom_3.so");
    EXPECT_EQ(PluginBinding::Folder(), QStringLiteral(RECORDS_TEST_PLUGIN_DIR));
}

// fileName is the file the lookup ended at, which is filled in on failure too: type 9 without
// fallback still names Vireloom_9.so.
struct BindingCase {
    int type;
    bool fallback;
    PluginBinding::Status status;
    const char* fileName;
};

TEST_F(PluginBindingTest, FallbackAppliesOnlyToAMissingFile)
{
    const BindingCase cases[] = {
        {1, false, PluginBinding::Status::Found, "Vireloom_1.so"},
        {9, false, PluginBinding::Status::NoFile, "Vireloom_9.so"},
        {9, true, PluginBinding::Status::Found, "Vireloom_1.so"},
        // The type-5 file loads, so its missing entry point is not looked for in Vireloom_1.
        {5, true, PluginBinding::Status::NoEntryPoint, "Vireloom_5.so"},
    };
    for (const BindingCase& c : cases) {
        const PluginBinding::Entry entry = PluginBinding::Resolve(c.type, "VireloomDLL_Configure", c.fallback);
        EXPECT_EQ(entry.status, c.status) << "type " << c.type;
        EXPECT_EQ(entry.fileName, c.fileName) << "type " << c.type;
        // The pointer is set exactly when the status is Found, so callers may test either one.
        EXPECT_EQ(entry.function != nullptr, c.status == PluginBinding::Status::Found);
    }
}

TEST_F(PluginBindingTest, PluginInstalledLaterIsFound)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    qputenv("VIRELOOM_PLUGIN_DIR", folder.path().toLocal8Bit());
    // This failed lookup is part of the test: if the result were remembered, the same call after
    // the copy would still say NoFile.
    EXPECT_EQ(PluginBinding::Resolve(7, "VireloomDLL_GetIoTypes", false).status, PluginBinding::Status::NoFile);
    ASSERT_TRUE(QFile::copy(QStringLiteral(RECORDS_TEST_PLUGIN_DIR "/Vireloom_5.so"), folder.filePath(QStringLiteral("Vireloom_7.so"))));
    EXPECT_EQ(PluginBinding::Resolve(7, "VireloomDLL_GetIoTypes", false).status, PluginBinding::Status::Found);
}

class ModulePlugins : public PluginBindingTest {
protected:
    void SetUp() override
    {
        // This override hides the base SetUp, which has to run first so that the plug-in folder is
        // set before a module looks for its file.
        PluginBindingTest::SetUp();
        m_manager.SetHost(&m_host);
        m_manager.AddController("Plant (127.0.0.1:9)");
        // Types 1 (full plug-in), 9 (no plug-in) and 5 (plug-in without most entry points).
        m_manager.GetController(0).ParseInformation("<Osprey 1.0 1A 4 3 v1><Odd 9.2 2B 4 3 v<2><Soil 5.0 3C 8 1 v3>");
    }
    // Index 0 is the type-1 module, 1 the type-9 and 2 the type-5 one, as parsed in SetUp without
    // any controller answering.
    IoModule& Module(int i) { return m_manager.GetController(0).Module(i); }

    Moorwarden m_manager;
    vireloom::test::FakeRecordHost m_host;
};

TEST_F(ModulePlugins, PointTypesComeFromTheModulesOwnPluginOnly)
{
    std::array<unsigned char, 16> types{};
    // The 0xEE filler makes untouched bytes visible. Index 7, the first one past the module's 4 +
    // 3 points, must come back as 0, and a failed call must clear the whole array.
    types.fill(0xEE);
    EXPECT_EQ(Module(0).GetIoTypes(types.data()), 1);
    EXPECT_EQ(types[0], 10);
    EXPECT_EQ(types[3], 1);
    EXPECT_EQ(types[7], 0);
    types.fill(0xEE);
    EXPECT_EQ(Module(1).GetIoTypes(types.data()), 0);
    EXPECT_EQ(types, (std::array<unsigned char, 16>{}));
    EXPECT_EQ(Module(0).GetIoTypes(nullptr), 0);

    QStringList names;
    EXPECT_EQ(Module(0).GetIoNames(&names), 1);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Beeper"), QStringLiteral("Output 1")}));
    EXPECT_EQ(Module(1).GetIoNames(&names), 0);
    EXPECT_EQ(Module(2).GetIoNames(&names), 0);
}

// Module index 1 has type 9 and no file, so Vireloom_1 gets the call. The string carries the
// module number 2, the HID 2B padded to eight digits, and the version "v<2" as "v_2". Type 5 has a
// file without this entry point, hence -1.
TEST_F(ModulePlugins, ConfigureFallsBackAndHandsOverTheConfigurationString)
{
    EXPECT_EQ(Module(1).Configure(nullptr), 0);
    // The version's "<" would have opened a field of its own.
    EXPECT_EQ(LastPluginCall(), "<Plant><127.0.0.1:9><2><Odd><9.2 ><4/3><0000002B><v_2>");
    EXPECT_EQ(Module(2).Configure(nullptr), -1);
}

TEST_F(ModulePlugins, ChangeOutputPassesTheModuleIndex)
{
    EXPECT_EQ(Module(1).ChangeOutput(nullptr), 0);
    // The index from 0 is passed here, whereas the configuration string names the same module by
    // its number, 2.
    EXPECT_EQ(LastPluginCall(), "ChangeOutput 1");
    EXPECT_EQ(Module(2).ChangeOutput(nullptr), -1);
}

TEST_F(ModulePlugins, PluginReadsTheRecordsThroughTheManager)
{
    // The plug-in gets the manager's pointer and looks the record up itself, so index 5, past the
    // three modules, has to be refused with -1.
    const auto updateList = PluginBinding::Find<VireloomUpdateListFn>(1, "VireloomDLL_UpdateList", true);
    ASSERT_NE(updateList, nullptr);
    EXPECT_EQ(updateList(0, 0, nullptr, &m_manager), 0);
    EXPECT_EQ(updateList(0, 5, nullptr, &m_manager), -1);
}

TEST_F(ModulePlugins, PluginFileNameNeedsAModuleOfTheList)
{
    std::string fileName;
    // Modules are numbered from 1 here: 3 is the type-5 module, while 0 and 4 lie just outside the
    // list.
    EXPECT_EQ(m_manager.GetController(0).GetPluginFileName(3, fileName), 1);
    EXPECT_EQ(fileName, "Vireloom_5.so");
    EXPECT_EQ(m_manager.GetController(0).GetPluginFileName(4, fileName), 0);
    EXPECT_EQ(m_manager.GetController(0).GetPluginFileName(0, fileName), 0);
}

} // namespace
