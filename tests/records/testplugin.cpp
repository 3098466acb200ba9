// A stand-in module plug-in for the binding tests. Built twice: as a full plug-in of type 1 (the
// fallback file) and as a type-5 plug-in that lacks every entry point but the type codes.

#include <QStringList>

#include <array>
#include <cstring>
#include <string>

#include "core/records/moorwarden.h"
#include "vireloomplugin.h"

namespace {

#if TEST_PLUGIN_TYPE == 1
constexpr std::array<unsigned char, 16> PointTypes{10, 10, 10, 1, 1, 1, 1};
#else
constexpr std::array<unsigned char, 16> PointTypes{10, 1, 1, 1, 1, 1, 1, 1, 1};
#endif

std::string g_lastConfiguration;

} // namespace

/// The configuration string the last Configure call received.
extern "C" __attribute__((visibility("default"))) const char* TestPlugin_LastConfiguration()
{
    return g_lastConfiguration.c_str();
}

VIRELOOM_PLUGIN_EXPORT int VireloomDLL_GetIoTypes(unsigned char* types16)
{
    if (types16 == nullptr)
        return 0;
    std::memcpy(types16, PointTypes.data(), PointTypes.size());
    return 1;
}

#if TEST_PLUGIN_FULL
VIRELOOM_PLUGIN_EXPORT int VireloomDLL_GetIoNames(QStringList* names)
{
    if (names == nullptr)
        return 0;
    names->clear();
    *names << QStringLiteral("Beeper") << QStringLiteral("Output 1");
    return 1;
}

VIRELOOM_PLUGIN_EXPORT int VireloomDLL_ResetModule(const char*, int moduleNumber, int)
{
    return moduleNumber;
}

VIRELOOM_PLUGIN_EXPORT int VireloomDLL_Configure(QWidget*, char* configuration1024)
{
    g_lastConfiguration = configuration1024;
    std::strcpy(configuration1024, "NewName");
    return 1;
}

// Reads the record through the manager, as the real plug-ins draw their rows: the module's value of point 0.
VIRELOOM_PLUGIN_EXPORT int VireloomDLL_UpdateList(int controllerIndex, int moduleIndex, QTreeWidget*,
                                                  vireloom::Moorwarden* manager)
{
    if (manager == nullptr)
        return 0;
    const auto module = manager->ModuleSnapshot(controllerIndex, moduleIndex);
    return module ? module->Values()[0] : -1;
}

VIRELOOM_PLUGIN_EXPORT int VireloomDLL_ChangeOutput(int, int moduleIndex, QWidget*, vireloom::Moorwarden*)
{
    g_lastConfiguration = "ChangeOutput " + std::to_string(moduleIndex);
    return 1;
}
#endif
