#include "cli/CtlModuleLoader.h"

#include "cli/CtlModule.h"
#include "platform/FileOps.h"
#include "platform/ProgramFile.h"

#include <cerrno>
#include <dlfcn.h>
#include <filesystem>
#include <sys/stat.h>

namespace {

template <class Table> const Table* LoadTable(std::string& failure)
{
    static const Table* loaded = nullptr;
    if (loaded != nullptr) {
        return loaded;
    }
    const std::string path = CtlModulePath(Table::file);
    struct stat info
    {
    };
    if (path.empty() || ::stat(path.c_str(), &info) != 0) {
        failure = "Модуль zeltactl не найден: " + (path.empty() ? "путь к zeltactl неизвестен" : path) +
                  (path.empty() ? std::string() : ": " + FileErrorText(errno));
        return nullptr;
    }
    // Qt does not expect to be unloaded, so a module is never closed.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = ::dlerror();
        failure = "Не удалось загрузить модуль zeltactl " + path + ": " + (reason ? reason : "");
        return nullptr;
    }
    const auto entry = reinterpret_cast<const Table* (*)()>(::dlsym(handle, Table::entry));
    const Table* table = entry != nullptr ? entry() : nullptr;
    if (table == nullptr || table->version != Table::currentVersion) {
        failure = "Модуль zeltactl " + path + " не подходит к этой версии zeltactl";
        return nullptr;
    }
    loaded = table;
    return loaded;
}

} // namespace

std::string CtlModulePath(const std::string& file)
{
    const std::filesystem::path self = RunningProgramPath();
    if (self.empty()) {
        return std::string();
    }
    return (self.parent_path().parent_path() / "lib" / "zelta" / file).string();
}

const CCtlModule* LoadCtlModule(std::string& failure)
{
    return LoadTable<CCtlModule>(failure);
}

const CIdleModule* LoadIdleModule(std::string& failure)
{
    return LoadTable<CIdleModule>(failure);
}
