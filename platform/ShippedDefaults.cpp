/*
 * Works on the path text alone, without touching the disk: /opt/z/bin/Zelta gives
 * /opt/z/share/zelta/Zelta.conf.
 */
#include "platform/ShippedDefaults.h"

#include <filesystem>

namespace zelta {

std::string shippedDefaultsPath(const std::string& programPath)
{
    const std::filesystem::path folder = std::filesystem::path(programPath).parent_path();
    if (folder.empty()) {
        return {};
    }
    return (folder.parent_path() / "share" / "zelta" / "Zelta.conf").string();
}

} // namespace zelta
