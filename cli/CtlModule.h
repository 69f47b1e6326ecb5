#pragma once

#include <memory>
#include <string>

class CProfile;
struct CChartData;

// What zeltactl takes from its Qt module (lib/zelta/libZeltaCtlQt.so), which only the commands
// that read the program's profile or draw a chart load: zeltactl itself starts without Qt.
struct CCtlModule
{
    // Changes with the table, so that a module left over from another build is refused.
    static constexpr unsigned currentVersion = 1;

    unsigned version;
    std::unique_ptr<CProfile> (*openUserProfile)(const std::string& application);
    // Draws the chart into path, SVG or PNG by the name's ending; on failure, failure says why.
    bool (*writeChartFile)(const CChartData& data, const std::string& path, std::string& failure);
};

// The module's one exported function.
extern "C" __attribute__((visibility("default"))) const CCtlModule* ZeltaCtlModule();
inline constexpr const char* ctlModuleEntry = "ZeltaCtlModule";
