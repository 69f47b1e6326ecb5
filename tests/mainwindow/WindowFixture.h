#pragma once

#include "interaction/FileDialogs.h"
#include "interaction/TextMessageView.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowHost.h"
#include "protocol/SessionHost.h"
#include "protocol/TrackingSession.h"
#include "resources/ResourceIds.h"
#include "settings/ListStore.h"
#include "settings/Settings.h"
#include "settings/SettingsEditor.h"
#include "settings/SettingsHost.h"
#include "tests/mainwindow/FakeIdleSource.h"
#include "tests/mainwindow/RecordingShell.h"
#include "tests/support/FakeClock.h"
#include "tests/support/MemoryProfile.h"
#include "tests/support/ScriptedDialogRunner.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempDir.h"
#include "tests/ui/QtEnvironment.h"
#include "ui/AnimatedButton.h"
#include "ui/ColorLabel.h"
#include "ui/PictureToggleButton.h"
#include "ui/ShortcutIcons.h"

#include <QAction>
#include <QComboBox>
#include <QSystemTrayIcon>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace zelta {

// The main window's parts, found by their object names.
inline QComboBox* projectCombo(const MainWindow& window)
{
    return control<QComboBox>(&window, "projectCombo");
}
inline QComboBox* taskCombo(const MainWindow& window)
{
    return control<QComboBox>(&window, "taskCombo");
}
inline PictureToggleButton* shortcutButton(const MainWindow& window, int slot)
{
    const QByteArray name = "shortcutButton" + QByteArray::number(slot + 1);
    return control<PictureToggleButton>(&window, name.constData());
}
inline PictureToggleButton* menuButton(const MainWindow& window)
{
    return control<PictureToggleButton>(&window, "menuButton");
}
inline AnimatedButton* webButton(const MainWindow& window)
{
    return control<AnimatedButton>(&window, "webButton");
}
inline ColorLabel* captionLabel(const MainWindow& window)
{
    return control<ColorLabel>(&window, "captionLabel");
}
inline ColorLabel* statusLabel(const MainWindow& window)
{
    return control<ColorLabel>(&window, "statusLabel");
}
inline QTimer* mainTimer(const MainWindow& window)
{
    return control<QTimer>(&window, "mainTimer");
}
inline QTimer* animationTimer(const MainWindow& window)
{
    return control<QTimer>(&window, "animationTimer");
}
inline QTimer* trayMenuDelay(const MainWindow& window)
{
    return control<QTimer>(&window, "trayMenuDelay");
}
inline QAction* action(const MainWindow& window, const char* name)
{
    return control<QAction>(&window, name);
}
inline QAction* shortcutAction(const MainWindow& window, int slot)
{
    const QByteArray name = "shortcutAction" + QByteArray::number(slot + 1);
    return control<QAction>(&window, name.constData());
}
// One tick of a timer of the window, handled as its timeout would be; nothing while it is stopped.
inline void mainTick(MainWindow& window)
{
    if (mainTimer(window)->isActive()) {
        QMetaObject::invokeMethod(&window, "onMainTimer");
    }
}
inline void animationTick(MainWindow& window)
{
    if (animationTimer(window)->isActive()) {
        QMetaObject::invokeMethod(&window, "onAnimationTimer");
    }
}
// A click (or double click) on the tray icon.
inline void activateTray(MainWindow& window, QSystemTrayIcon::ActivationReason reason)
{
    emit control<QSystemTrayIcon>(&window, "trayIcon")->activated(reason);
}

// The fake clock goes in before anything reads the time.
struct ClockInstall
{
    ClockInstall();
    ~ClockInstall();
    FakeClock clock;
};

// A main window whose notification area the test decides on.
class TestMainWindow : public MainWindow
{
public:
    using MainWindow::MainWindow;
    bool trayShown = true;

protected:
    bool trayAvailable() const override { return trayShown; }
};

// Everything the main window runs on, with fakes: settings with two small dictionaries, a session
// writing to a temporary protocol, the fake clock (10:00 local time), the idle source, prompter,
// dialog runner, profile and shell.
class WindowFixture : public testing::Test,
                      protected ClockInstall,
                      public SessionHost,
                      public SettingsHost,
                      public MainWindowHost
{
public:
    WindowFixture();
    ~WindowFixture() override;

    int& busyCount() override { return busy; }
    void restartStatusTimer() override {}
    Prompter& prompter() override { return m_prompter; }
    Profile& profile() override { return m_profile; }
    SettingsDialogRunner& settingsDialogs() override { return dialogs; }
    ReportDialogRunner& reportDialogs() override { return dialogs; }
    EditorDialogRunner& editorDialogs() override { return dialogs; }
    Settings& settings() override { return m_settings; }
    const ListStore& lists() const override { return m_lists; }
    SettingsEditor& settingsEditor() override { return m_editor; }
    const ShortcutIcons& shortcutIcons() const override { return m_icons; }
    TrackingSession& session() override { return m_session; }
    Shell& shell() override { return m_shell; }
    IdleSource& idle() override { return m_idle; }
    std::string programPath() const override { return dir.path() + "/Zelta"; }
    void showHelp() override { ++helpShown; }
    // The end of work (its record, the editors' changes) is the application's, tested there.
    bool endWork(OpenEditors) override { return true; }
    FileDialogs& fileDialogs() override { return m_fileDialogs; }
    TextMessageView& textMessages() override { return m_textMessages; }
    const std::vector<std::string>& projectDictionary() const override { return m_lists.projects(); }
    const std::vector<std::string>& taskDictionary() const override { return m_lists.tasks(); }

    // Builds and starts the window; its timers tick only when the test calls mainTick or animationTick.
    TestMainWindow& window();
    std::vector<std::string> protocolLines() const;
    // One tick of the main timer, and the dialog it may have opened (a queued call) run to its end.
    void tick();
    // The action chosen as from a menu: its slot, a queued call, run to its end.
    void trigger(QAction* action);
    // Advances both clocks.
    void advance(std::int64_t seconds) { clock.advance(seconds); }
    // Adds an entry to the end of a list, as the fixture's lists are shown.
    void addProject(const std::string& project);
    void addTask(const std::string& task);
    void setShortcut(int slot, const std::string& project, const std::string& task, int icon = 0);

    TempDir dir;
    ScriptedPrompter m_prompter;
    MemoryProfile m_profile;
    ScriptedDialogRunner dialogs;
    FakeIdleSource m_idle;
    RecordingShell m_shell;
    // Every file dialog is cancelled; the texts shown are kept.
    struct : FileDialogs
    {
        bool openFile(const Request&, std::string&) override { return false; }
        bool saveFile(const Request&, std::string&) override { return false; }
    } m_fileDialogs;
    struct : TextMessageView
    {
        void show(const std::string& caption, const std::string& text) override
        {
            shown.push_back(caption + text);
        }
        std::vector<std::string> shown;
    } m_textMessages;
    int busy = 0;
    int helpShown = 0;
    TrackingSession m_session;
    Settings m_settings;
    ListStore m_lists;
    SettingsEditor m_editor{m_settings, m_lists, m_session, *this};
    ShortcutIcons m_icons;
    std::unique_ptr<TestMainWindow> m_window;
};

} // namespace zelta
