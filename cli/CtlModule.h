#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

namespace zelta {

class Profile;
struct ChartData;

// zeltactl itself starts without Qt and without the input sources' libraries: what needs them
// comes from two modules in lib/zelta/, which only the commands that need them load. Each table
// carries its version, so that a module left over from another build is refused.

// libZeltaCtlQt.so: the program's profile (QSettings' file) and the chart drawing (Qt GUI).
struct CtlModule
{
    static constexpr unsigned currentVersion = 1;
    static constexpr const char* file = "libZeltaCtlQt.so";
    static constexpr const char* entry = "ZeltaCtlModule";

    unsigned version;
    std::unique_ptr<Profile> (*openUserProfile)(const std::string& application);
    // Draws the chart into path, SVG or PNG by the name's ending; on failure, failure says why.
    bool (*writeChartFile)(const ChartData& data, const std::string& path, std::string& failure);
};

// libZeltaCtlIdle.so: zeltactl idle's watch over the idle library's backends (X11, Wayland, D-Bus).
struct IdleModule
{
    static constexpr unsigned currentVersion = 1;
    static constexpr const char* file = "libZeltaCtlIdle.so";
    static constexpr const char* entry = "ZeltaCtlIdleModule";

    unsigned version;
    int (*watchIdle)(std::ostream& out, const std::function<bool()>& pause, bool watch);
};

} // namespace zelta

// Each module's one exported function.
extern "C" __attribute__((visibility("default"))) const zelta::CtlModule* ZeltaCtlModule();
extern "C" __attribute__((visibility("default"))) const zelta::IdleModule* ZeltaCtlIdleModule();
