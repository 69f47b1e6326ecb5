/*
 * Lists the idle backends that suit the session and builds them by name. platformBackendOrder()
 * reads the environment afresh at each call, and createPlatformBackend() turns a name into a
 * backend that still has to be started, so the names in the two functions must match.
 */
#include "idle/BackendFactory.h"

#include "idle/MutterIdleBackend.h"
#include "idle/ScreenSaverIdleBackend.h"
#include "idle/WaylandIdleBackend.h"
#include "idle/XScreenSaverBackend.h"
#include "idle/XSyncBackend.h"

#include <cstdlib>

namespace zelta {

namespace {
bool envSet(const char* name)
{
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset.
    return value && *value;
}
} // namespace

// Under Wayland an X client sees only the input that goes to X windows, so X comes last there.
std::vector<std::string> platformBackendOrder()
{
    // With both variables set, as under XWayland, all five names are listed; with only DISPLAY,
    // the two X ones; with neither, the list is empty and init() reports a missing session.
    std::vector<std::string> names;
    if (envSet("WAYLAND_DISPLAY")) {
        names.insert(names.end(), {"wayland", "mutter", "screensaver"});
    }
    if (envSet("DISPLAY")) {
        names.insert(names.end(), {"xsync", "xscreensaver"});
    }
    return names;
}

std::unique_ptr<IdleBackend> createPlatformBackend(std::string_view name)
{
    if (name == "wayland") {
        return std::make_unique<WaylandIdleBackend>();
    }
    if (name == "mutter") {
        return std::make_unique<MutterIdleBackend>();
    }
    if (name == "screensaver") {
        return std::make_unique<ScreenSaverIdleBackend>();
    }
    if (name == "xsync") {
        return std::make_unique<XSyncBackend>();
    }
    if (name == "xscreensaver") {
        return std::make_unique<XScreenSaverBackend>();
    }
    // startBackend() turns this into a refusal, for example after a misspelt ZELTA_IDLE_BACKEND.
    return nullptr;
}

} // namespace zelta
