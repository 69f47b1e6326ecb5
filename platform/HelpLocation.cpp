#include "platform/HelpLocation.h"

#include <filesystem>
#include <system_error>

namespace zelta {

std::string helpPagePath(const std::string& programPath)
{
    namespace fs = std::filesystem;
    std::error_code ignored;
    // Only the file name's extension is replaced: a dot in a folder name is not an extension.
    const fs::path program(programPath);
    const fs::path beside = fs::path(program).replace_extension("html");
    if (fs::is_regular_file(beside, ignored)) {
        return beside.string();
    }
    const fs::path prefix = program.parent_path().parent_path();
    if (!program.parent_path().empty()) {
        const fs::path installed = prefix / "share" / "doc" / "zelta" / "Zelta.html";
        if (fs::is_regular_file(installed, ignored)) {
            return installed.string();
        }
    }
    return beside.string();
}

} // namespace zelta
