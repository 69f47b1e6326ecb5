#include "cli/CtlModuleLoader.h"

#include "cli/CtlModule.h"
#include "platform/FileOps.h"
#include "platform/ProgramFile.h"

#include <cerrno>
#include <dlfcn.h>
#include <filesystem>
#include <sys/stat.h>

std::string CtlModulePath()
{
    const std::filesystem::path self = RunningProgramPath();
    if (self.empty()) {
        return std::string();
    }
    return (self.parent_path().parent_path() / "lib" / "zelta" / "libZeltaCtlQt.so").string();
}

const CCtlModule* LoadCtlModule(std::string& failure)
{
    static const CCtlModule* loaded = nullptr;
    if (loaded != nullptr) {
        return loaded;
    }
    const std::string path = CtlModulePath();
    struct stat info
    {
    };
    if (path.empty() || ::stat(path.c_str(), &info) != 0) {
        failure = "Модуль zeltactl не найден: " + (path.empty() ? "путь к zeltactl неизвестен" : path) +
                  (path.empty() ? std::string() : ": " + FileErrorText(errno));
        return nullptr;
    }
    // Qt does not expect to be unloaded, so the module is never closed.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = ::dlerror();
        failure = "Не удалось загрузить модуль zeltactl " + path + ": " + (reason ? reason : "");
        return nullptr;
    }
    const auto entry = reinterpret_cast<const CCtlModule* (*)()>(::dlsym(handle, ctlModuleEntry));
    const CCtlModule* module = entry != nullptr ? entry() : nullptr;
    if (module == nullptr || module->version != CCtlModule::currentVersion) {
        failure = "Модуль zeltactl " + path + " не подходит к этой версии zeltactl";
        return nullptr;
    }
    loaded = module;
    return loaded;
}
