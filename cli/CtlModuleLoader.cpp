/*
 * Finds a module file, loads it, asks its exported entry function for a table and checks the
 * table's version before handing it out. Both public loaders are the same template, instantiated
 * per table type, so each module has its own cached pointer.
 */
#include "cli/CtlModuleLoader.h"

#include "cli/CtlModule.h"
#include "platform/FileOps.h"
#include "platform/ProgramFile.h"
#include "platform/SharedModule.h"

#include <cerrno>
#include <filesystem>

namespace zelta {

namespace {

template <class Table> const Table* loadTable(std::string& failure)
{
    // One static per Table type. It is set only after the version check, so a failed attempt is
    // repeated on the next call and fills failure again.
    static const Table* loaded = nullptr;
    if (loaded != nullptr) {
        return loaded;
    }
    const std::string path = ctlModulePath(Table::file);
    if (path.empty() || !fileExists(path)) {
        failure = "Модуль zeltactl не найден: " + (path.empty() ? "путь к zeltactl неизвестен" : path) +
                  (path.empty() ? std::string() : ": " + fileErrorText(errno));
        return nullptr;
    }
    std::string reason;
    void* handle = loadSharedModule(path, reason);
    if (handle == nullptr) {
        failure = "Не удалось загрузить модуль zeltactl " + path + ": " + reason;
        return nullptr;
    }
    const auto entry = reinterpret_cast<const Table* (*)()>(sharedModuleSymbol(handle, Table::entry));
    const Table* table = entry != nullptr ? entry() : nullptr;
    if (table == nullptr || table->version != Table::currentVersion) {
        failure = "Модуль zeltactl " + path + " не подходит к этой версии zeltactl";
        return nullptr;
    }
    loaded = table;
    return loaded;
}

} // namespace

std::string ctlModulePath(const std::string& file)
{
    const std::filesystem::path self = runningProgramPath();
    if (self.empty()) {
        return std::string();
    }
    // Two parents up from the program file: /opt/z/bin/zeltactl gives /opt/z/lib/zelta/ and then
    // the file name.
    return (self.parent_path().parent_path() / "lib" / "zelta" / file).string();
}

const CtlModule* loadCtlModule(std::string& failure)
{
    return loadTable<CtlModule>(failure);
}

const IdleModule* loadIdleModule(std::string& failure)
{
    return loadTable<IdleModule>(failure);
}

} // namespace zelta
