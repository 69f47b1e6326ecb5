#pragma once

#include "mainwindow/ReminderDialog.h"
#include "settings/Choices.h"
#include "settings/Shortcut.h"
#include "ui/SkinnedWindow.h"

#include <QIcon>
#include <QPointer>
#include <QSystemTrayIcon>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class QAction;
class QDialog;
class QLabel;
class QMenu;
class QTimer;

namespace zelta {

class AnimatedButton;
class ColorLabel;
class ElidingComboBox;
class HeaderButton;
class IdleSource;
class MainWindowHost;
class PictureToggleButton;
class ReportCommands;
class SettingsEditor;
class TrackingSession;
struct Settings;

// The main window: the current project and task, the status line, the shortcut buttons, the menu,
// the web button and the tray icon. It lives for the whole run; exitProgram ends it.
//
// Each command of the menus is an action of the window (found by its object name) whose slot is a
// queued call: it runs once the menu has closed, since a dialog opened while a menu (or the tray's
// menu handling) is still on the stack would hold the menu and the tray until the dialog closed.
class MainWindow : public SkinnedWindow
{
    Q_OBJECT

public:
    explicit MainWindow(MainWindowHost& host, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Fills the lists, shows the window and the tray icon and starts the clock.
    void start();
    // Ends the run without asking anyone.
    void exitProgram();
    bool exiting() const { return m_exiting; }
    // The clock's state: the globe's step, an open reminder, the time of the user's last action.
    int animationPhase() const { return m_animationPhase; }
    bool reminderShown() const { return m_reminderShown; }
    std::int64_t lastActionTime() const { return m_lastActionTime; }

    void hideToTray();
    void restoreFromTray();
    void savePosition();

    // The menus as they would pop up now; the caller owns them.
    QMenu* buildTrayMenu();
    QMenu* buildMainMenu();
    // The tray icon's menu, and the menu of the Menu button while it is open.
    QMenu* trayMenu() const { return m_trayMenu.get(); }
    QMenu* mainMenu() const;
    // The web address the web button opens, or empty when the setting is not one to open.
    std::string webAddress() const;
    // The tip of shortcut button slot, made when the button is about to show it.
    QString shortcutTip(int slot) const;
    QString trayTip() const;

signals:
    // exitProgram ran: the run ends as soon as every other open window has closed.
    void exitStarted();

protected:
    void addShapeParts(QRegion& region) override;
    int bottomBandHeight() override;
    // Whether the desktop has a notification area; without one, hiding minimises instead.
    virtual bool trayAvailable() const;

    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onAnimationTimer();
    void onMainTimer();
    void onProjectChanged();
    void onTaskChanged();
    void onClearTask();
    void onSettings();
    void onEditProjects();
    void onEditTasks();
    void onEditShortcuts();
    void onTopmost();
    void onAbout();
    void onHelp();
    void onStatisticsReport();
    void onSummaryReport();
    void onChart();
    void onProtocolExport();
    void onEditProtocol();
    void onMenuButton();
    void onWebButton();
    void onCloseButton();
    // "Выход": the end record, then the editors' questions; the user may still stay.
    void onExitCommand();
    void onTrayActivated(QSystemTrayIcon::ActivationReason reason);
    // The tray menu at the place of the last left click.
    void popUpTrayMenu();

private:
    // Where a shortcut was chosen: a button asks before it opens the shortcut editor, a menu warns.
    enum class ShortcutSource
    {
        Button,
        Menu
    };

    void createControls();
    void createActions();
    template <class Slot> QAction* addCommand(const char* name, const char* text, Slot slot);
    void arrangeControls();
    void restorePosition();
    void applyShortcut(int slot, ShortcutSource source);
    void refreshShortcutButtons();
    void updateShortcutChecks();
    void updateTitle();
    std::string buildStatusLine() const;
    void updateTrayTip(const QString& text);
    void applyTopmost();
    void addTrayIcon();
    void fillTrayMenu(QMenu* menu);
    void refillLists();
    void refillAfterSettings();
    ReportCommands reportCommands();
    bool startInactivityDialog();
    void runInactivityDialog(std::uint32_t lastInputTick);
    void startReminder(ReminderDialog::Reason reason);
    void runReminder(ReminderDialog::Reason reason);
    void setStatusText(const std::string& text);

    MainWindowHost& m_host;
    Settings& m_settings;
    SettingsEditor& m_settingsEditor;
    TrackingSession& m_session;
    const Choices m_choices;
    IdleSource& m_idle;

    QSystemTrayIcon* m_trayIcon;
    std::unique_ptr<QMenu> m_trayMenu;
    QPointer<QMenu> m_mainMenu;
    QTimer* m_trayMenuDelay;
    QPoint m_trayMenuPos;
    QIcon m_bigIcon;
    QIcon m_smallIcon;
    QTimer* m_animationTimer;
    QTimer* m_mainTimer;
    int m_animationPhase = 16;
    bool m_reminderShown = false;
    std::int64_t m_lastActionTime;
    ElidingComboBox* m_projectCombo = nullptr;
    ElidingComboBox* m_taskCombo = nullptr;
    std::array<PictureToggleButton*, shortcutCount> m_shortcutButtons{};
    PictureToggleButton* m_menuButton = nullptr;
    AnimatedButton* m_webButton = nullptr;
    std::string m_statusText;
    ColorLabel* m_statusLabel = nullptr;
    ColorLabel* m_captionLabel = nullptr;
    HeaderButton* m_minimizeButton = nullptr;
    HeaderButton* m_closeButton = nullptr;
    QLabel* m_projectCaption = nullptr;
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
    std::array<QAction*, shortcutCount> m_shortcutActions{};
    QAction* m_clearTaskAction = nullptr;
    QAction* m_showAction = nullptr;
    QAction* m_exitAction = nullptr;

    // The reminder or inactivity dialog now open, closed by exitProgram.
    QPointer<QDialog> m_timerDialog;
    bool m_exiting = false;
};

} // namespace zelta
