#pragma once

#include <string>

class CSettingsDialogRunner;
class CProfile;
class CPrompter;
// A shortcut icon picture, defined by the widget layer; the logic only passes it on.
struct CIconBitmap;

// What the settings need from the application around them.
class CSettingsHost
{
public:
    virtual ~CSettingsHost() = default;
    // The application's busy counter: raised while a dialog runs, so timer work skips its turn.
    virtual int& BusyCount() = 0;
    virtual CPrompter& Prompter() = 0;
    virtual CProfile& Profile() = 0;
    virtual CSettingsDialogRunner& SettingsDialogs() = 0;
    // Shortcut icon index (0..19) in colour or grey; nullptr for any other index.
    virtual const CIconBitmap* GetIconBitmap(int index, bool colour) const = 0;
};
