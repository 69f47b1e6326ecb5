#pragma once

namespace zelta {

class SettingsDialogRunner;
class Profile;
class Prompter;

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
};

} // namespace zelta
