#pragma once

#include "idle/DBusIdleBackend.h"

namespace zelta {

// The session idle time of the desktop's screen saver service (KDE and others answer in
// milliseconds).
class ScreenSaverIdleBackend : public DBusIdleBackend
{
public:
    ScreenSaverIdleBackend()
        : DBusIdleBackend({"org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                           "org.freedesktop.ScreenSaver", "GetSessionIdleTime", 'u'})
    {
    }
    ~ScreenSaverIdleBackend() override { stop(); }
    const char* name() const override { return "screensaver"; }
};

} // namespace zelta
