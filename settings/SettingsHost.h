#pragma once

#include <string>

class SettingsDialogRunner;
class Profile;
class Prompter;
// A shortcut icon picture, defined by the widget layer; the logic only passes it on.
struct IconBitmap;

// What the settings need from the application around them.
class SettingsHost
{
public:
    virtual ~SettingsHost() = default;
    // The application's busy counter: raised while a dialog runs, so timer work skips its turn.
    virtual int& busyCount() = 0;
    virtual Prompter& prompter() = 0;
    virtual Profile& profile() = 0;
    virtual SettingsDialogRunner& settingsDialogs() = 0;
    // Shortcut icon index (0..19) in colour or grey; nullptr for any other index.
    virtual const IconBitmap* getIconBitmap(int index, bool colour) const = 0;
};
