#pragma once

#include "editor/EditorHost.h"

#include <string>

namespace zelta {

class FileDialogs;
class IdleSource;
class Profile;
class ListStore;
class ReportDialogRunner;
class SettingsEditor;
class Shell;
class ShortcutIcons;
class TrackingSession;
struct Settings;

// What the main window needs from the application that runs it, the protocol editor's needs
// among them.
class MainWindowHost : public EditorHost
{
public:
    virtual Settings& settings() = 0;
    virtual const ListStore& lists() const = 0;
    virtual SettingsEditor& settingsEditor() = 0;
    virtual const ShortcutIcons& shortcutIcons() const = 0;
    virtual TrackingSession& session() = 0;
    // Raised while a protocol append or a dialog that must not be interrupted is under way.
    virtual int& busyCount() = 0;
    virtual Profile& profile() = 0;
    virtual Shell& shell() = 0;
    virtual ReportDialogRunner& reportDialogs() = 0;
    virtual FileDialogs& fileDialogs() = 0;
    virtual IdleSource& idle() = 0;
    // The program's own path, for the help page and the default web address.
    virtual std::string programPath() const = 0;
    virtual void showHelp() = 0;
    // How the end of work treats the editors holding a change.
    enum class OpenEditors
    {
        // Each asks whether to save it; the user may choose to stay.
        Ask,
        // Their changes are kept aside unasked.
        KeepAside
    };
    // The moment work ends: the end record is written before anything else. When the editors
    // ask, false means the user chose to stay (work goes on, with a new start record).
    virtual bool endWork(OpenEditors editors) = 0;
};

} // namespace zelta
