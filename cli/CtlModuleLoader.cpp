#include "cli/CtlModuleLoader.h"

#include "cli/CtlModule.h"
#include "platform/FileOps.h"
#include "platform/ProgramFile.h"
#include "platform/SharedModule.h"

#include <cerrno>
#include <filesystem>

namespace {

template <class Table> const Table* LoadTable(std::string& failure)
{
    static const Table* loaded = nullptr;
    if (loaded != nullptr) {
        return loaded;
    }
    const std::string path = CtlModulePath(Table::file);
    if (path.empty() || !FileExists(path)) {
        failure = "Модуль zeltactl не найден: " + (path.empty() ? "путь к zeltactl неизвестен" : path) +
                  (path.empty() ? std::string() : ": " + FileErrorText(errno));
        return nullptr;
    }
    std::string reason;
    void* handle = LoadSharedModule(path, reason);
    if (handle == nullptr) {
        failure = "Не удалось загрузить модуль zeltactl " + path + ": " + reason;
        return nullptr;
    }
    const auto entry = reinterpret_cast<const Table* (*)()>(SharedModuleSymbol(handle, Table::entry));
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
