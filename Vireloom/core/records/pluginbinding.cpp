#include "pluginbinding.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <map>
#include <memory>
#include <mutex>

namespace vireloom {

namespace {

constexpr int FallbackType = 1;

// Plug-ins stay loaded for the rest of the run once loaded; a file that failed to load is tried
// again on the next call.
struct LoadedPlugins {
    std::mutex mutex;
    std::map<QString, std::unique_ptr<QLibrary>> libraries;
};

LoadedPlugins& Plugins()
{
    static LoadedPlugins plugins;
    return plugins;
}

QString ExecutableFolder()
{
    if (QCoreApplication::instance() != nullptr)
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

} // namespace

std::string PluginBinding::FileName(int typeNumber)
{
    return "Vireloom_" + std::to_string(typeNumber) + ".so";
}

QString PluginBinding::Folder()
{
    const QString configured = qEnvironmentVariable("VIRELOOM_PLUGIN_DIR");
    return configured.isEmpty() ? ExecutableFolder() : configured;
}

QLibrary* PluginBinding::Load(const std::string& fileName)
{
    // An absolute path only: no library search, so no other folder can supply a plug-in.
    const QString path = QDir(Folder()).absoluteFilePath(QString::fromStdString(fileName));
    LoadedPlugins& plugins = Plugins();
    const std::lock_guard lock(plugins.mutex);
    auto found = plugins.libraries.find(path);
    if (found != plugins.libraries.end())
        return found->second.get();
    // QLibrary would try other spellings of a missing name ("lib" prefix, other suffixes): only the exact file counts.
    if (!QFileInfo(path).isFile())
        return nullptr;
    auto library = std::make_unique<QLibrary>(path);
    if (!library->load())
        return nullptr;
    return plugins.libraries.emplace(path, std::move(library)).first->second.get();
}

/// \brief The entry point of the plug-in of a module type, with the fallback file when asked.
PluginBinding::Entry PluginBinding::Resolve(int typeNumber, const char* entryPoint, bool fallback)
{
    Entry entry;
    entry.fileName = FileName(typeNumber);
    QLibrary* library = Load(entry.fileName);
    if (library == nullptr && fallback) {
        entry.fileName = FileName(FallbackType);
        library = Load(entry.fileName);
    }
    if (library == nullptr) {
        entry.status = Status::NoFile;
        return entry;
    }
    entry.function = library->resolve(entryPoint);
    entry.status = entry.function != nullptr ? Status::Found : Status::NoEntryPoint;
    return entry;
}

} // namespace vireloom
