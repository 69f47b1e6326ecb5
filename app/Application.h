#pragma once

#include "mainwindow/MainWindowHost.h"
#include "platform/InstanceLock.h"
#include "protocol/SessionHost.h"
#include "protocol/TrackingSession.h"
#include "settings/Choices.h"
#include "settings/ListStore.h"
#include "settings/Settings.h"
#include "settings/SettingsEditor.h"
#include "settings/SettingsHost.h"
#include "ui/ShortcutIcons.h"

#include <QObject>
#include <QTimer>

#include <array>
#include <memory>
#include <string>

namespace zelta {

class EditorDialogRunner;
class FileDialogs;
class IdleSource;
class Profile;
class Prompter;
class QtDialogRunner;
class ReportDialogRunner;
class SettingsDialogRunner;
class Shell;
class ShowRequestServer;
class TerminationWatcher;
class TextMessageView;
class MainWindow;
class WindowModality;

// Parts of the application that tests replace; every part left empty is the real one.
struct ApplicationParts
{
    IdleSource* idle = nullptr; // required
    Prompter* prompter = nullptr;
    Profile* profile = nullptr;
    SettingsDialogRunner* settingsDialogs = nullptr;
    ReportDialogRunner* reportDialogs = nullptr;
    EditorDialogRunner* editorDialogs = nullptr;
    TextMessageView* textView = nullptr;
    Shell* shell = nullptr;
    FileDialogs* fileDialogs = nullptr;
    // The program file; empty for the running executable.
    std::string programPath;
    // The profile's file, where the shortcuts' unsaved changes go beside; empty for the real one's.
    std::string profileFile;
};

// The process: single-instance rule, start-up checks, the start and end records, the status
// timer, and the main window for the whole run.
class Application : public QObject, public SessionHost, public SettingsHost, public MainWindowHost
{
    Q_OBJECT

public:
    static constexpr const char* startLockName = "Zelta_START_MUTEX";

    // The program's exit status; the manual page lists the same.
    enum ExitCode : int
    {
        Success = 0,
        AlreadyRunning = 2,
        IdleLibraryFailed = 3,
        SettingsRefused = 4,
        ProtocolInUse = 5,
    };

    explicit Application(const ApplicationParts& parts);
    ~Application() override;

    // The start-up: the checks, the start record and the main window. False when there is nothing
    // to run (start-up refused, or the end came first), and exitCode says why; otherwise the event
    // loop runs until the run's end makes it return Success.
    bool start();
    int exitCode() const { return m_exitCode; }

    void onStatusTimer();
    void restartStatusTimer() override;
    // Ends the run as "Выход" does, from wherever it is: the desktop ending the session, a signal.
    void requestEnd();

    int& busyCount() override { return m_busyCount; }
    Prompter& prompter() override { return *m_prompter; }
    Profile& profile() override;
    SettingsDialogRunner& settingsDialogs() override { return *m_settingsDialogs; }
    ReportDialogRunner& reportDialogs() override { return *m_reportDialogs; }
    EditorDialogRunner& editorDialogs() override { return *m_editorDialogs; }
    std::string programPath() const override;
    Settings& settings() override { return m_settings; }
    const ListStore& lists() const override { return m_lists; }
    SettingsEditor& settingsEditor() override { return m_settingsEditor; }
    const ShortcutIcons& shortcutIcons() const override { return m_shortcutIcons; }
    TrackingSession& session() override { return m_session; }
    Shell& shell() override { return *m_shell; }
    IdleSource& idle() override { return m_idle; }
    FileDialogs& fileDialogs() override { return *m_fileDialogs; }
    TextMessageView& textMessages() override { return *m_textView; }
    const std::vector<std::string>& projectDictionary() const override { return m_lists.projects(); }
    const std::vector<std::string>& taskDictionary() const override { return m_lists.tasks(); }
    void showHelp() override;
    bool endWork(OpenEditors editors) override;

    MainWindow* mainWindow() const { return m_mainWindow.get(); }
    const QTimer& statusTimer() const { return m_statusTimer; }
    bool endRequested() const { return m_endRequested; }

private:
    void checkProtocol(class ProtocolReader& reader);
    // The program's real dialogs, made on first use.
    QtDialogRunner* ownDialogs();
    void offerProtocolEditor(bool lastBeforeToday);
    void startStatusTimer();
    void onShowRequest();
    // Closes every other window; once none is left the run ends.
    void startEndSweep();
    void closeOtherWindows();
    void onEndSweep();
    bool otherWindowsOpen() const;
    // The end of the run: the end record, the settings saved, the main window gone, the loop left.
    void finishRun();
    void onAboutToQuit();
    // What becomes of an editor once its unsaved changes are in a side file.
    enum class AsideEditors
    {
        StayOpen,
        Close
    };
    // Writes the unsaved changes of the open editors to side files.
    void keepEditorsAside(AsideEditors after);
    // Tells of the side files the ends of earlier runs left behind.
    void reportSideFiles();
    // The process is ending under the event loop (the display went away): the end record first.
    static void endAtProcessExit();

    Settings m_settings;
    ListStore m_lists;
    TrackingSession m_session;
    SettingsEditor m_settingsEditor;
    const Choices m_choices;
    const ShortcutIcons m_shortcutIcons;
    int m_busyCount = 0;
    QTimer m_statusTimer;
    QTimer m_endSweep;
    InstanceLock m_startLock;

    IdleSource& m_idle;
    std::string m_programPath;
    std::string m_profileFile;
    std::unique_ptr<Prompter> m_ownPrompter;
    std::unique_ptr<Profile> m_ownProfile;
    std::unique_ptr<QtDialogRunner> m_ownDialogs;
    std::unique_ptr<TextMessageView> m_ownTextView;
    std::unique_ptr<Shell> m_ownShell;
    std::unique_ptr<FileDialogs> m_ownFileDialogs;
    Prompter* m_prompter;
    Profile* m_profile;
    FileDialogs* m_fileDialogs;
    SettingsDialogRunner* m_settingsDialogs;
    ReportDialogRunner* m_reportDialogs;
    EditorDialogRunner* m_editorDialogs;
    TextMessageView* m_textView;
    Shell* m_shell;

    std::unique_ptr<ShowRequestServer> m_showServer;
    std::unique_ptr<TerminationWatcher> m_terminationWatcher;
    std::unique_ptr<WindowModality> m_modality;
    std::unique_ptr<MainWindow> m_mainWindow;
    bool m_endRequested = false;
    bool m_ended = false;
    int m_exitCode = Success;
    // From the start record on: an end has a run to close.
    bool m_working = false;
};

} // namespace zelta
