#pragma once

#include "idlehook/DBusIdleBackend.h"

// GNOME's compositor reports the idle time of the whole session.
class CMutterIdleBackend : public CDBusIdleBackend
{
public:
    CMutterIdleBackend()
        : CDBusIdleBackend({"org.gnome.Mutter.IdleMonitor", "/org/gnome/Mutter/IdleMonitor/Core",
                            "org.gnome.Mutter.IdleMonitor", "GetIdletime", 't'})
    {
    }
    ~CMutterIdleBackend() override { Stop(); }
    const char* Name() const override { return "mutter"; }
};
