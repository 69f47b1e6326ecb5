/*
 * Lists the backends to try in this session, in order, and builds one from its name. The list
 * depends on environment variables alone; whether a server answers shows only when the backend
 * starts. A new backend needs its name in both functions.
 */
#include "idlehook/BackendFactory.h"

#include "idlehook/MutterIdleBackend.h"
#include "idlehook/ScreenSaverIdleBackend.h"
#include "idlehook/WaylandIdleBackend.h"
#include "idlehook/XScreenSaverBackend.h"
#include "idlehook/XSyncBackend.h"

#include <cstdlib>

namespace {
bool EnvSet(const char* name)
{
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset.
    return value && *value;
}
} // namespace

// Under Wayland an X client sees only the input that goes to X windows, so X comes last there.
std::vector<std::string> PlatformBackendOrder()
{
    std::vector<std::string> names;
    if (EnvSet("WAYLAND_DISPLAY")) {
        names.insert(names.end(), {"wayland", "mutter", "screensaver"});
    }
    // With both variables set the list has five names, from wayland to xscreensaver.
    if (EnvSet("DISPLAY")) {
        names.insert(names.end(), {"xsync", "xscreensaver"});
    }
    return names;
}

std::unique_ptr<CIdleBackend> CreatePlatformBackend(std::string_view name)
{
    if (name == "wayland") {
        return std::make_unique<CWaylandIdleBackend>();
    }
    if (name == "mutter") {
        return std::make_unique<CMutterIdleBackend>();
    }
    if (name == "screensaver") {
        return std::make_unique<CScreenSaverIdleBackend>();
    }
    if (name == "xsync") {
        return std::make_unique<CXSyncBackend>();
    }
    if (name == "xscreensaver") {
        return std::make_unique<CXScreenSaverBackend>();
    }
    // StartBackend reports null as "no such backend", for instance after a misspelt forced name.
    return nullptr;
}
