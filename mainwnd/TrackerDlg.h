#pragma once

#include "ui/RGBDialog.h"

#include <QIcon>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class CColorLabel;
class CHeaderButton;
class CIdleSource;
class CMainWindowHost;
class COwnerDrawButton;
class CRGBButton;
class CSettings;
class CReportCommands;
class CTrackingSession;
class QAction;
class QComboBox;
class QEventLoop;
class QLabel;
class QMenu;

// The main window: the current project and task, the status line, the shortcut buttons, the menu,
// the web button and the tray icon. It runs for the whole life of the program; Run returns when
// the user (or the desktop) ends the program.
//
// Each command of the menus is an action of the window whose slot is a queued call: it runs once
// the menu has closed, since a dialog opened while a menu (or the tray's menu handling) is still on
// the stack would hold the menu and the tray until the dialog closed.
class CTrackerDlg : public CRGBDialog
{
    Q_OBJECT

public:
    explicit CTrackerDlg(CMainWindowHost& host, QWidget* parent = nullptr);
    ~CTrackerDlg() override;

    // Start-up, show, and wait until ExitProgram.
    int Run();
    void OnInitDialog();

    void OnTimer(int timerId);
    void OnProjectChanged();
    void OnTaskChanged();
    void OnClearTask();
    void OnSettings();
    void OnEditProjects();
    void OnEditTasks();
    void OnEditShortcuts();
    void OnTopmost();
    void OnAbout();
    void OnMenuButton();
    void OnWebButton();
    void OnCloseButton();
    void OnTrayActivated(QSystemTrayIcon::ActivationReason reason);
    // The tray menu at the place of the last left click.
    void PopUpTrayMenu();

    void ApplyShortcut(int slot, bool fromButton);
    void RefreshShortcutButtons();
    void UpdateShortcutChecks();

    void UpdateTitle();
    std::string BuildStatusLine() const;
    void UpdateTrayTip(const QString& text);
    void HideToTray();
    void RestoreFromTray();
    void SavePosition();
    void ExitProgram();
    void ApplyTopmost();

    // The menus as they would pop up now; the caller owns them.
    QMenu* BuildTrayMenu();
    QMenu* BuildMainMenu();
    // The web address the web button opens, or empty when the setting is not one to open.
    std::string WebAddress() const;
    // The tip of shortcut button slot, made when the button is about to show it.
    QString ShortcutTip(int slot) const;
    QString TrayTip() const;

    // Commands whose dialogs live in other parts of the program.
    void OnStatisticsReport();
    void OnSummaryReport();
    void OnChart();
    void OnProtocolExport();
    void OnEditProtocol();
    CReportCommands ReportCommands();

    QTimer& AnimationTimer() { return animationTimer; }
    QTimer& MainTimer() { return mainTimer; }
    int AnimationPhase() const { return animationPhase; }
    bool ReminderShown() const { return reminderShown; }
    std::int64_t LastActionTime() const { return lastActionTime; }
    bool Exiting() const { return exiting; }
    QComboBox* ProjectCombo() const { return projectCombo; }
    QComboBox* TaskCombo() const { return taskCombo; }
    QMenu* TrayMenu() const { return trayMenu.get(); }
    // The menu of the Menu button while it is open.
    QMenu* MainMenu() const;
    const QTimer& TrayMenuDelay() const { return trayMenuDelay; }
    CRGBButton* ShortcutButton(int slot) const { return shortcutButtons[static_cast<size_t>(slot)]; }
    CRGBButton* MenuButton() const { return menuButton; }
    COwnerDrawButton* WebButton() const { return webButton; }
    CColorLabel* CaptionLabel() const { return captionLabel; }
    CColorLabel* StatusLabel() const { return statusLabel; }

    QAction* TopmostAction() const { return topmostAction; }
    QAction* SettingsAction() const { return settingsAction; }
    QAction* EditProjectsAction() const { return editProjectsAction; }
    QAction* EditTasksAction() const { return editTasksAction; }
    QAction* EditShortcutsAction() const { return editShortcutsAction; }
    QAction* EditProtocolAction() const { return editProtocolAction; }
    QAction* StatisticsAction() const { return statisticsAction; }
    QAction* SummaryAction() const { return summaryAction; }
    QAction* ChartAction() const { return chartAction; }
    QAction* ExportAction() const { return exportAction; }
    QAction* HelpAction() const { return helpAction; }
    QAction* AboutAction() const { return aboutAction; }
    QAction* TrayStatusAction() const { return trayStatusAction; }
    QAction* ShortcutAction(int slot) const { return shortcutActions[static_cast<size_t>(slot)]; }
    QAction* ClearTaskAction() const { return clearTaskAction; }
    QAction* ShowAction() const { return showAction; }
    QAction* ExitAction() const { return exitAction; }

signals:
    // ExitProgram ran: the run ends as soon as every other open window has closed.
    void exitStarted();

public slots:
    void done(int result) override;
    void accept() override;
    void reject() override;

protected:
    void AddShapeParts(QRegion& region) override;
    int GetBottomBandHeight() override;
    // Whether the desktop has a notification area; without one, hiding minimises instead.
    virtual bool TrayAvailable() const;

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* CreateControl(int id, QWidget* parent);
    void CreateActions();
    template <class Slot> QAction* AddCommand(Slot slot);
    // The action behind a command number of the menu templates; nullptr for a number without one.
    QAction* CommandAction(int command) const;
    QAction* MainMenuAction(int command) const;
    QAction* TrayMenuAction(int command) const;
    void ArrangeControls();
    void AddTrayIcon();
    void RemoveTrayIcon();
    void FillTrayMenu(QMenu* menu);
    void RefillAfterSettings();
    void OnMainTick();
    bool StartInactivityDialog();
    void RunInactivityDialog(std::uint32_t lastInputTick);
    void StartReminder(bool working);
    void RunReminder(bool working);
    void SetStatusText(const std::string& text);

    CMainWindowHost& host;
    CSettings& settings;
    CTrackingSession& session;
    CIdleSource& idle;

    QSystemTrayIcon trayIcon;
    std::unique_ptr<QMenu> trayMenu;
    QPointer<QMenu> mainMenu;
    QTimer trayMenuDelay;
    QPoint trayMenuPos;
    QIcon bigIcon;
    QIcon smallIcon;
    QTimer animationTimer;
    QTimer mainTimer;
    int animationPhase = 16;
    bool reminderShown = false;
    std::int64_t lastActionTime;
    QComboBox* projectCombo = nullptr;
    QComboBox* taskCombo = nullptr;
    std::array<CRGBButton*, 7> shortcutButtons{};
    CRGBButton* menuButton = nullptr;
    COwnerDrawButton* webButton = nullptr;
    std::string statusText;
    CColorLabel* statusLabel = nullptr;
    CColorLabel* captionLabel = nullptr;
    CHeaderButton* minimizeButton = nullptr;
    CHeaderButton* closeButton = nullptr;
    QLabel* taskCaption = nullptr;

    QAction* topmostAction = nullptr;
    QAction* settingsAction = nullptr;
    QAction* editProjectsAction = nullptr;
    QAction* editTasksAction = nullptr;
    QAction* editShortcutsAction = nullptr;
    QAction* editProtocolAction = nullptr;
    QAction* statisticsAction = nullptr;
    QAction* summaryAction = nullptr;
    QAction* chartAction = nullptr;
    QAction* exportAction = nullptr;
    QAction* helpAction = nullptr;
    QAction* aboutAction = nullptr;
    // The first item of the tray menu: the session at a glance; choosing it only closes the menu.
    QAction* trayStatusAction = nullptr;
    std::array<QAction*, 7> shortcutActions{};
    QAction* clearTaskAction = nullptr;
    QAction* showAction = nullptr;
    QAction* exitAction = nullptr;

    // The reminder or inactivity dialog now open, closed by ExitProgram.
    QPointer<QDialog> timerDialog;
    QEventLoop* runLoop = nullptr;
    bool exiting = false;
};
