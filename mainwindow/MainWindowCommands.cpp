/*
 * Runs the commands of the menus, the web and close buttons and the tray icon, and governs how the
 * window hides, comes back and ends the run. The command slots hand their work to the host, the
 * settings editor or a short-lived ReportCommands, then refresh what the window shows of the
 * result. A left click on the tray icon only notes the cursor's place and starts a delay, which a
 * double click stops. The close button, the exit command and a plain window close all end in
 * exitProgram, whose m_exiting flag keeps closeEvent and changeEvent from acting again.
 */
#include "editor/EditProtocol.h"
#include "interaction/Prompter.h"
#include "interaction/Shell.h"
#include "interaction/qt/ComboListControl.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowHost.h"
#include "mainwindow/NameDisplay.h"
#include "platform/Clock.h"
#include "platform/HelpLocation.h"
#include "platform/Profile.h"
#include "platform/qt/DisplayText.h"
#include "protocol/TrackingSession.h"
#include "reports/ChartData.h"
#include "reports/ReportCommands.h"
#include "reports/qt/ChartWindow.h"
#include "settings/Settings.h"
#include "settings/SettingsEditor.h"
#include "ui/AboutDialog.h"
#include "ui/ScreenPixels.h"

#include "ui/ElidingComboBox.h"
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QMenu>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cctype>

namespace zelta {

namespace {

bool startsWithIgnoringCase(const std::string& text, const char* prefix)
{
    const std::string_view wanted(prefix);
    return text.size() >= wanted.size() &&
           std::equal(wanted.begin(), wanted.end(), text.begin(), [](char a, char b) {
               // std::tolower is undefined for negative values, and a non-ASCII byte is negative
               // where char is signed, hence the casts.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

void MainWindow::onSettings()
{
    if (m_settingsEditor.editSettings()) {
        refillAfterSettings();
    }
}

void MainWindow::onEditProjects()
{
    if (m_settingsEditor.editProjectList()) {
        ComboListControl list(*m_projectCombo);
        m_choices.fillProjectCombo(list, ComboSelection::Current, RecentEntries::Shown);
        // The refill may leave another entry current, so the window goes through the same handler
        // as when the user picks a project.
        onProjectChanged();
    }
}

void MainWindow::onEditTasks()
{
    if (m_settingsEditor.editTaskList()) {
        ComboListControl list(*m_taskCombo);
        m_choices.fillTaskCombo(list, ComboSelection::Current, RecentEntries::Shown);
        onProjectChanged();
    }
}

void MainWindow::onEditShortcuts()
{
    if (m_settingsEditor.editShortcuts(0)) {
        refreshShortcutButtons();
        updateShortcutChecks();
    }
}

void MainWindow::onTopmost()
{
    // Qt has already toggled the checkable action when it was chosen. The setting decides, and the
    // action is then set to match it, so the two cannot drift apart.
    m_settings.topmost = !m_settings.topmost;
    m_topmostAction->setChecked(m_settings.topmost);
    applyTopmost();
}

void MainWindow::onHelp()
{
    m_host.showHelp();
}

void MainWindow::onAbout()
{
    AboutDialog about(this);
    about.exec();
}

ReportCommands MainWindow::reportCommands()
{
    // Made anew for each command and returned by value. The callers use it as a temporary that is
    // gone after the statement, so onChart keeps the chart data in a variable of its own.
    return ReportCommands(m_settings, m_host.lists(), m_host.busyCount(), m_host.prompter(),
                          m_host.reportDialogs(), m_host.fileDialogs(), m_host.shell(),
                          m_host.textMessages());
}

void MainWindow::onStatisticsReport()
{
    reportCommands().runReport(ReportKind::Statistics);
}

void MainWindow::onSummaryReport()
{
    reportCommands().runReport(ReportKind::Summary);
}

void MainWindow::onChart()
{
    ChartData chart;
    if (reportCommands().runChart(chart)) {
        ChartWindow::showChart(chart, m_host.fileDialogs(), m_host.prompter(), this);
    }
}

void MainWindow::onProtocolExport()
{
    reportCommands().runProtocolExport();
}

void MainWindow::onEditProtocol()
{
    std::string errors;
    // Problems come back as text in errors; an empty string means there is nothing to tell the
    // user.
    editProtocol(m_host, m_host.session().userName(), m_settings.protocolPath, errors);
    if (!errors.empty()) {
        m_host.prompter().message("Ошибки при сохранении протокола:\r\n" + errors, PromptIcon::Warning);
    }
}

std::string MainWindow::webAddress() const
{
    std::string address;
    // A missing setting and an empty one both fall back to the local help page. FullyEncoded
    // percent-encodes the path, so a folder "My Docs" becomes "My%20Docs" in the file URL.
    if (!m_host.profile().readString("Config", "WebSite", address) || address.empty()) {
        const QString page = QString::fromUtf8(helpPagePath(m_host.programPath()));
        address = QUrl::fromLocalFile(page).toString(QUrl::FullyEncoded).toStdString();
    }
    if (startsWithIgnoringCase(address, "http://") || startsWithIgnoringCase(address, "https://") ||
        startsWithIgnoringCase(address, "file://")) {
        return address;
    }
    return std::string();
}

void MainWindow::onWebButton()
{
    const std::string address = webAddress();
    if (!address.empty()) {
        m_host.shell().open(address);
    }
}

void MainWindow::onCloseButton()
{
    // Raised before the question, because timers keep running while a dialog is open. The order
    // inside the condition matters too: endWork writes the end record, so it may run only after a
    // Yes. Every path on which the program stays must lower the count again.
    ++m_host.busyCount();
    if (m_host.prompter().message("Выйти из программы?", PromptIcon::Question, PromptButtons::YesNo) ==
            PromptAnswer::Yes &&
        m_host.endWork(MainWindowHost::OpenEditors::Ask)) {
        exitProgram(); // the count stays raised: the program is ending
        return;
    }
    --m_host.busyCount();
}

void MainWindow::onExitCommand()
{
    ++m_host.busyCount();
    // No separate question here: only editors with unsaved changes can ask. False means the user
    // stayed, and the count goes back down.
    if (m_host.endWork(MainWindowHost::OpenEditors::Ask)) {
        exitProgram(); // the count stays raised: the program is ending
        return;
    }
    --m_host.busyCount();
}

bool MainWindow::trayAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void MainWindow::addTrayIcon()
{
    m_trayIcon->setIcon(m_smallIcon);
    updateTrayTip(startTipDisplay(m_session));
    m_trayMenu = std::make_unique<QMenu>();
    // Filled each time it is about to show, so the names and the session are current whether the
    // icon or popUpTrayMenu opens it.
    connect(m_trayMenu.get(), &QMenu::aboutToShow, this, [this] { fillTrayMenu(m_trayMenu.get()); });
    // The icon does not take ownership of its context menu; m_trayMenu keeps it alive.
    m_trayIcon->setContextMenu(m_trayMenu.get());
    m_trayIcon->show();
}

void MainWindow::updateTrayTip(const QString& text)
{
    m_trayIcon->setToolTip(cutText(text, 63));
}

QString MainWindow::trayTip() const
{
    return m_trayIcon->toolTip();
}

void MainWindow::onTrayActivated(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::DoubleClick:
        // The first click of the pair has usually started the delay already. Stopping it keeps the
        // menu from opening over the restored window, and the hide below covers a menu that is
        // already open.
        m_trayMenuDelay->stop();
        if (m_trayMenu) {
            m_trayMenu->hide();
        }
        restoreFromTray();
        break;
    case QSystemTrayIcon::Trigger:
        // The menu waits out the double-click time: open at once, it would take the second click.
        m_trayMenuPos = QCursor::pos();
        // The position was taken before the wait, so the menu opens where the click was even if
        // the cursor has moved since.
        m_trayMenuDelay->start(QApplication::doubleClickInterval());
        break;
    default:
        // The context menu is shown by the tray icon itself.
        break;
    }
}

void MainWindow::popUpTrayMenu()
{
    if (isVisible()) {
        activateWindow();
    }
    // The menu is null until addTrayIcon has made it.
    if (m_trayMenu) {
        m_trayMenu->popup(m_trayMenuPos);
    }
}

void MainWindow::hideToTray()
{
    if (trayAvailable()) {
        hide();
    } else {
        // Without a notification area the task bar is the only way back to the window.
        showMinimized();
    }
    // Hiding and restoring both count as an action of the user.
    m_lastActionTime = appClock().now();
}

void MainWindow::restoreFromTray()
{
    // Undoes either outcome of hideToTray, hidden or minimised. raise() then puts the window above
    // the others and activateWindow() asks for the keyboard focus.
    showNormal();
    raise();
    activateWindow();
    savePosition();
    m_lastActionTime = appClock().now();
}

void MainWindow::savePosition()
{
    const QPoint corner = toScreenPixels(pos());
    // Each axis is checked and stored on its own, and a value outside 0 to 4097 leaves the stored
    // one alone. A corner at (-1200, 300) writes only y = 300.
    if (corner.x() >= 0 && corner.x() < 4098) {
        m_host.profile().writeNumber("Dialog", "x", corner.x());
    }
    if (corner.y() >= 0 && corner.y() < 4098) {
        m_host.profile().writeNumber("Dialog", "y", corner.y());
    }
}

void MainWindow::exitProgram()
{
    // The close button and the exit command arrive with endWork already called, so the host gets a
    // second call from here. This one asks nothing, since changes are kept aside. A repeated
    // exitProgram skips it.
    if (!m_exiting) {
        m_host.endWork(MainWindowHost::OpenEditors::KeepAside);
    }
    // Set before the window is hidden, so that the events this causes do not start another exit or
    // a move to the tray.
    m_exiting = true;
    m_animationTimer->stop();
    m_mainTimer->stop();
    m_trayIcon->hide();
    savePosition();
    hide();
    // A reminder left open by an absent user must not hold the end of the run.
    if (m_timerDialog && m_timerDialog->isVisible()) {
        m_timerDialog->reject();
    }
    emit exitStarted();
}

void MainWindow::applyTopmost()
{
    const bool on = m_settings.topmost;
    if (bool(windowFlags() & Qt::WindowStaysOnTopHint) == on) {
        return;
    }
    // setWindowFlag hides a visible window and may lose its place, so both are read first and put
    // back after. A window hidden in the tray stays hidden.
    const QPoint corner = pos();
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    move(corner);
    if (visible) {
        show();
    }
    updateShape();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Closing is never refused and asks nothing: exitProgram keeps the editors' changes aside.
    event->accept();
    if (!m_exiting) {
        exitProgram();
    }
}

void MainWindow::changeEvent(QEvent* event)
{
    SkinnedWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized() && !m_exiting) {
        savePosition();
        if (trayAvailable()) {
            // Deferred until control returns to the event loop, so the window is not hidden in the
            // middle of its own state change. Without a notification area it simply stays
            // minimised.
            QTimer::singleShot(0, this, [this] { hideToTray(); });
        }
    }
}

} // namespace zelta
