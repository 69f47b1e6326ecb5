#pragma once

#include "mainwnd/MainWindowHost.h"
#include "platform/InstanceLock.h"
#include "protocol/SessionHost.h"
#include "protocol/TrackingSession.h"
#include "settings/Settings.h"
#include "settings/SettingsHost.h"
#include "ui/IconBitmap.h"

#include <QObject>
#include <QTimer>

#include <array>
#include <memory>
#include <string>

class CEditorDialogRunner;
class CFileDialogs;
class CIdleSource;
class CProfile;
class CPrompter;
class CQtDialogRunner;
class CReportDialogRunner;
class CSettingsDialogRunner;
class CShell;
class CShowRequestServer;
class CTerminationWatcher;
class CTextMessageView;
class CTrackerDlg;
class CWindowModality;

// Parts of the application that tests replace; every part left empty is the real one.
struct CAppParts
{
    CIdleSource* idle = nullptr; // required
    CPrompter* prompter = nullptr;
    CProfile* profile = nullptr;
    CSettingsDialogRunner* settingsDialogs = nullptr;
    CReportDialogRunner* reportDialogs = nullptr;
    CEditorDialogRunner* editorDialogs = nullptr;
    CTextMessageView* textView = nullptr;
    CShell* shell = nullptr;
    CFileDialogs* fileDialogs = nullptr;
    // The program file; empty for the running executable.
    std::string programPath;
};

// The process: single-instance rule, start-up checks, the start and end records, the status
// timer, and the main window for the whole run.
class CTrackerApp : public QObject, public CSessionHost, public CSettingsHost, public CMainWindowHost
{
    Q_OBJECT

public:
    static constexpr const char* START_LOCK_NAME = "Zelta_START_MUTEX";

    explicit CTrackerApp(const CAppParts& parts);
    ~CTrackerApp() override;

    // The whole run; returns when the program is to end. Always false: there is nothing left to run.
    bool InitInstance();

    void OnStatusTimer();
    void RestartStatusTimer() override;
    // Ends the run as "Выход" does, from wherever it is: the desktop ending the session, a signal.
    void RequestEnd();

    int& BusyCount() override { return busyCount; }
    CPrompter& Prompter() override { return *prompter; }
    CProfile& Profile() override;
    CSettingsDialogRunner& SettingsDialogs() override { return *settingsDialogs; }
    CReportDialogRunner& ReportDialogs() override { return *reportDialogs; }
    CEditorDialogRunner& EditorDialogs() override { return *editorDialogs; }
    std::string ProgramPath() const override;
    const CIconBitmap* GetIconBitmap(int index, bool colour) const override;
    CSettings& Settings() override { return settings; }
    CTrackingSession& Session() override { return session; }
    CShell& Shell() override { return *shell; }
    CIdleSource& Idle() override { return idle; }
    CFileDialogs& FileDialogs() override { return *fileDialogs; }
    CTextMessageView& TextMessages() override { return *textView; }
    const std::vector<std::string>& ProjectDictionary() const override { return settings.projects; }
    const std::vector<std::string>& TaskDictionary() const override { return settings.tasks; }
    void ShowHelp() override;

    CTrackerDlg* MainWindow() const { return mainWindow.get(); }
    const QTimer& StatusTimer() const { return statusTimer; }
    bool EndRequested() const { return endRequested; }

private:
    void CheckProtocol(class CProtoReader& reader);
    // The program's real dialogs, made on first use.
    CQtDialogRunner* OwnDialogs();
    void OfferProtocolEditor(bool lastBeforeToday);
    void StartStatusTimer();
    void LoadIconBitmaps();
    void OnShowRequest();
    // Closes every other window until the main window's run has ended.
    void StartEndSweep();
    void CloseOtherWindows();

    CSettings settings;
    CTrackingSession session;
    int busyCount = 0;
    QTimer statusTimer;
    QTimer endSweep;
    std::array<CIconBitmap, 20> colourIcons;
    std::array<CIconBitmap, 20> greyIcons;
    CInstanceLock startLock;

    CIdleSource& idle;
    std::string programPath;
    std::unique_ptr<CPrompter> ownPrompter;
    std::unique_ptr<CProfile> ownProfile;
    std::unique_ptr<CQtDialogRunner> ownDialogs;
    std::unique_ptr<CTextMessageView> ownTextView;
    std::unique_ptr<CShell> ownShell;
    std::unique_ptr<CFileDialogs> ownFileDialogs;
    CPrompter* prompter;
    CProfile* profile;
    CFileDialogs* fileDialogs;
    CSettingsDialogRunner* settingsDialogs;
    CReportDialogRunner* reportDialogs;
    CEditorDialogRunner* editorDialogs;
    CTextMessageView* textView;
    CShell* shell;

    std::unique_ptr<CShowRequestServer> showServer;
    std::unique_ptr<CTerminationWatcher> terminationWatcher;
    std::unique_ptr<CWindowModality> modality;
    std::unique_ptr<CTrackerDlg> mainWindow;
    bool endRequested = false;
};
