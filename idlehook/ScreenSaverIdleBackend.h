#pragma once

#include "idlehook/DBusIdleBackend.h"

// The session idle time of the desktop's screen saver service (KDE and others answer in
// milliseconds).
class CScreenSaverIdleBackend : public CDBusIdleBackend
{
public:
    CScreenSaverIdleBackend()
        : CDBusIdleBackend({"org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                            "org.freedesktop.ScreenSaver", "GetSessionIdleTime", 'u'})
    {
    }
    ~CScreenSaverIdleBackend() override { Stop(); }
    const char* Name() const override { return "screensaver"; }
};
