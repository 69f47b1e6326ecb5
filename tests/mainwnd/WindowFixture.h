#pragma once

#include "mainwnd/MainWindowHost.h"
#include "mainwnd/TrackerDlg.h"
#include "platform/FileDialogs.h"
#include "platform/TextMessageView.h"
#include "protocol/SessionHost.h"
#include "protocol/TrackingSession.h"
#include "settings/Settings.h"
#include "settings/SettingsHost.h"
#include "tests/mainwnd/FakeIdleSource.h"
#include "tests/mainwnd/RecordingShell.h"
#include "tests/support/FakeClock.h"
#include "tests/support/MemoryProfile.h"
#include "tests/support/ScriptedDialogRunner.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempDir.h"
#include "ui/IconBitmap.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

// The fake clock goes in before anything reads the time.
struct CClockInstall
{
    CClockInstall();
    ~CClockInstall();
    CFakeClock clock;
};

// A main window whose notification area the test decides on.
class CTestTrackerDlg : public CTrackerDlg
{
public:
    using CTrackerDlg::CTrackerDlg;
    bool trayAvailable = true;

protected:
    bool TrayAvailable() const override { return trayAvailable; }
};

// Everything the main window runs on, with fakes: settings with two small dictionaries, a session
// writing to a temporary protocol, the fake clock (10:00 local time), the idle source, prompter,
// dialog runner, profile and shell.
class CWindowFixture : public testing::Test,
                       protected CClockInstall,
                       public CSessionHost,
                       public CSettingsHost,
                       public CMainWindowHost
{
public:
    CWindowFixture();
    ~CWindowFixture() override;

    int& BusyCount() override { return busy; }
    void RestartStatusTimer() override {}
    CPrompter& Prompter() override { return prompter; }
    CProfile& Profile() override { return profile; }
    CSettingsDialogRunner& SettingsDialogs() override { return dialogs; }
    CReportDialogRunner& ReportDialogs() override { return dialogs; }
    CEditorDialogRunner& EditorDialogs() override { return dialogs; }
    const CIconBitmap* GetIconBitmap(int index, bool colour) const override;
    CSettings& Settings() override { return settings; }
    CTrackingSession& Session() override { return session; }
    CShell& Shell() override { return shell; }
    CIdleSource& Idle() override { return idle; }
    std::string ProgramPath() const override { return dir.Path() + "/Zelta"; }
    void ShowHelp() override { ++helpShown; }
    CFileDialogs& FileDialogs() override { return fileDialogs; }
    CTextMessageView& TextMessages() override { return textMessages; }
    const std::vector<std::string>& ProjectDictionary() const override { return settings.projects; }
    const std::vector<std::string>& TaskDictionary() const override { return settings.tasks; }

    // Builds and starts the window; its timers tick only when the test calls OnTimer.
    CTestTrackerDlg& Window();
    std::vector<std::string> ProtocolLines() const;
    // One tick of timer 2, and the dialog it may have opened (a queued call) run to its end.
    void Tick();
    // The action chosen as from a menu: its slot, a queued call, run to its end.
    void Trigger(QAction* action);
    // Advances both clocks.
    void Advance(std::int64_t seconds) { clock.Advance(seconds); }
    void SetShortcut(int slot, const std::string& project, const std::string& task, int icon = 0);

    CTempDir dir;
    CScriptedPrompter prompter;
    CMemoryProfile profile;
    CScriptedDialogRunner dialogs;
    CFakeIdleSource idle;
    CRecordingShell shell;
    // Every file dialog is cancelled; the texts shown are kept.
    struct : CFileDialogs
    {
        bool OpenFile(const Request&, std::string&) override { return false; }
        bool SaveFile(const Request&, std::string&) override { return false; }
    } fileDialogs;
    struct : CTextMessageView
    {
        void Show(const std::string& caption, const std::string& text) override
        {
            shown.push_back(caption + text);
        }
        std::vector<std::string> shown;
    } textMessages;
    int busy = 0;
    int helpShown = 0;
    CTrackingSession session;
    CSettings settings;
    std::array<CIconBitmap, 20> colourIcons;
    std::array<CIconBitmap, 20> greyIcons;
    std::unique_ptr<CTestTrackerDlg> window;
};
