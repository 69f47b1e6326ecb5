#pragma once

#include "ui/SkinnedDialog.h"

#include <QIcon>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class ColorLabel;
class HeaderButton;
class IdleSource;
class MainWindowHost;
class AnimatedButton;
class PictureToggleButton;
class Settings;
class ReportCommands;
class TrackingSession;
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
class MainWindow : public SkinnedDialog
{
    Q_OBJECT

public:
    explicit MainWindow(MainWindowHost& host, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Start-up, show, and wait until exitProgram.
    int run();
    void onInitDialog();

    void onTimer(int timerId);
    void onProjectChanged();
    void onTaskChanged();
    void onClearTask();
    void onSettings();
    void onEditProjects();
    void onEditTasks();
    void onEditShortcuts();
    void onTopmost();
    void onAbout();
    void onMenuButton();
    void onWebButton();
    void onCloseButton();
    // "Выход": the end record, then the editors' questions; the user may still stay.
    void onExitCommand();
    void onTrayActivated(QSystemTrayIcon::ActivationReason reason);
    // The tray menu at the place of the last left click.
    void popUpTrayMenu();

    void applyShortcut(int slot, bool fromButton);
    void refreshShortcutButtons();
    void updateShortcutChecks();

    void updateTitle();
    std::string buildStatusLine() const;
    void updateTrayTip(const QString& text);
    void hideToTray();
    void restoreFromTray();
    void savePosition();
    // Ends the run without asking anyone.
    void exitProgram();
    void applyTopmost();

    // The menus as they would pop up now; the caller owns them.
    QMenu* buildTrayMenu();
    QMenu* buildMainMenu();
    // The web address the web button opens, or empty when the setting is not one to open.
    std::string webAddress() const;
    // The tip of shortcut button slot, made when the button is about to show it.
    QString shortcutTip(int slot) const;
    QString trayTip() const;

    // Commands whose dialogs live in other parts of the program.
    void onStatisticsReport();
    void onSummaryReport();
    void onChart();
    void onProtocolExport();
    void onEditProtocol();
    ReportCommands reportCommands();

    QTimer& animationTimer() { return m_animationTimer; }
    QTimer& mainTimer() { return m_mainTimer; }
    int animationPhase() const { return m_animationPhase; }
    bool reminderShown() const { return m_reminderShown; }
    std::int64_t lastActionTime() const { return m_lastActionTime; }
    bool exiting() const { return m_exiting; }
    QComboBox* projectCombo() const { return m_projectCombo; }
    QComboBox* taskCombo() const { return m_taskCombo; }
    QMenu* trayMenu() const { return m_trayMenu.get(); }
    // The menu of the Menu button while it is open.
    QMenu* mainMenu() const;
    const QTimer& trayMenuDelay() const { return m_trayMenuDelay; }
    PictureToggleButton* shortcutButton(int slot) const
    {
        return m_shortcutButtons[static_cast<size_t>(slot)];
    }
    PictureToggleButton* menuButton() const { return m_menuButton; }
    AnimatedButton* webButton() const { return m_webButton; }
    ColorLabel* captionLabel() const { return m_captionLabel; }
    ColorLabel* statusLabel() const { return m_statusLabel; }

    QAction* topmostAction() const { return m_topmostAction; }
    QAction* settingsAction() const { return m_settingsAction; }
    QAction* editProjectsAction() const { return m_editProjectsAction; }
    QAction* editTasksAction() const { return m_editTasksAction; }
    QAction* editShortcutsAction() const { return m_editShortcutsAction; }
    QAction* editProtocolAction() const { return m_editProtocolAction; }
    QAction* statisticsAction() const { return m_statisticsAction; }
    QAction* summaryAction() const { return m_summaryAction; }
    QAction* chartAction() const { return m_chartAction; }
    QAction* exportAction() const { return m_exportAction; }
    QAction* helpAction() const { return m_helpAction; }
    QAction* aboutAction() const { return m_aboutAction; }
    QAction* trayStatusAction() const { return m_trayStatusAction; }
    QAction* shortcutAction(int slot) const { return m_shortcutActions[static_cast<size_t>(slot)]; }
    QAction* clearTaskAction() const { return m_clearTaskAction; }
    QAction* showAction() const { return m_showAction; }
    QAction* exitAction() const { return m_exitAction; }

signals:
    // exitProgram ran: the run ends as soon as every other open window has closed.
    void exitStarted();

public slots:
    void done(int result) override;
    void accept() override;
    void reject() override;

protected:
    void addShapeParts(QRegion& region) override;
    int getBottomBandHeight() override;
    // Whether the desktop has a notification area; without one, hiding minimises instead.
    virtual bool trayAvailable() const;

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* createControl(int id, QWidget* parent);
    void createActions();
    template <class Slot> QAction* addCommand(Slot slot);
    // The action behind a command number of the menu templates; nullptr for a number without one.
    QAction* commandAction(int command) const;
    QAction* mainMenuAction(int command) const;
    QAction* trayMenuAction(int command) const;
    void arrangeControls();
    void addTrayIcon();
    void removeTrayIcon();
    void fillTrayMenu(QMenu* menu);
    void refillAfterSettings();
    void onMainTick();
    bool startInactivityDialog();
    void runInactivityDialog(std::uint32_t lastInputTick);
    void startReminder(bool working);
    void runReminder(bool working);
    void setStatusText(const std::string& text);

    MainWindowHost& m_host;
    Settings& m_settings;
    TrackingSession& m_session;
    IdleSource& m_idle;

    QSystemTrayIcon m_trayIcon;
    std::unique_ptr<QMenu> m_trayMenu;
    QPointer<QMenu> m_mainMenu;
    QTimer m_trayMenuDelay;
    QPoint m_trayMenuPos;
    QIcon m_bigIcon;
    QIcon m_smallIcon;
    QTimer m_animationTimer;
    QTimer m_mainTimer;
    int m_animationPhase = 16;
    bool m_reminderShown = false;
    std::int64_t m_lastActionTime;
    QComboBox* m_projectCombo = nullptr;
    QComboBox* m_taskCombo = nullptr;
    std::array<PictureToggleButton*, 7> m_shortcutButtons{};
    PictureToggleButton* m_menuButton = nullptr;
    AnimatedButton* m_webButton = nullptr;
    std::string m_statusText;
    ColorLabel* m_statusLabel = nullptr;
    ColorLabel* m_captionLabel = nullptr;
    HeaderButton* m_minimizeButton = nullptr;
    HeaderButton* m_closeButton = nullptr;
    QLabel* m_taskCaption = nullptr;

    QAction* m_topmostAction = nullptr;
    QAction* m_settingsAction = nullptr;
    QAction* m_editProjectsAction = nullptr;
    QAction* m_editTasksAction = nullptr;
    QAction* m_editShortcutsAction = nullptr;
    QAction* m_editProtocolAction = nullptr;
    QAction* m_statisticsAction = nullptr;
    QAction* m_summaryAction = nullptr;
    QAction* m_chartAction = nullptr;
    QAction* m_exportAction = nullptr;
    QAction* m_helpAction = nullptr;
    QAction* m_aboutAction = nullptr;
    // The first item of the tray menu: the session at a glance; choosing it only closes the menu.
    QAction* m_trayStatusAction = nullptr;
    std::array<QAction*, 7> m_shortcutActions{};
    QAction* m_clearTaskAction = nullptr;
    QAction* m_showAction = nullptr;
    QAction* m_exitAction = nullptr;

    // The reminder or inactivity dialog now open, closed by exitProgram.
    QPointer<QDialog> m_timerDialog;
    QEventLoop* m_runLoop = nullptr;
    bool m_exiting = false;
};
