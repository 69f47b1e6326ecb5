/*
 * Carries out the window's commands, its life in the tray and its end. Edit commands hand the work
 * to the settings and refresh the controls only when something was accepted, while report commands
 * go through a CReportCommands object built from the host's services. Hiding, restoring and
 * minimising meet in HideToTray, RestoreFromTray and changeEvent, which also save the position or
 * renew lastActionTime. Both the confirmed close button and closeEvent end in ExitProgram, whose
 * exiting flag keeps the exit from running twice.
 */
#include "editor/EditProtocol.h"
#include "mainwnd/MainWindowHost.h"
#include "mainwnd/NameDisplay.h"
#include "mainwnd/TrackerDlg.h"
#include "platform/Clock.h"
#include "platform/HelpLocation.h"
#include "platform/Profile.h"
#include "platform/Prompter.h"
#include "platform/Shell.h"
#include "platform/qt/ComboListControl.h"
#include "platform/qt/DisplayText.h"
#include "protocol/TrackingSession.h"
#include "reports/ChartData.h"
#include "reports/ChartWnd.h"
#include "reports/ReportCommands.h"
#include "settings/Settings.h"
#include "ui/AboutDlg.h"
#include "ui/ScreenPixels.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QMenu>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cctype>

namespace {

bool StartsWithIgnoringCase(const std::string& text, const char* prefix)
{
    const std::string_view wanted(prefix);
    // The length is tested first because std::equal reads as many characters of text as the prefix
    // has. The casts are needed since tolower is undefined for negative char values.
    return text.size() >= wanted.size() &&
           std::equal(wanted.begin(), wanted.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

void CTrackerDlg::OnSettings()
{
    if (settings.EditSettings()) {
        RefillAfterSettings();
    }
}

void CTrackerDlg::OnEditProjects()
{
    if (settings.EditProjectList()) {
        CComboListControl list(*projectCombo);
        settings.FillProjectCombo(list, true, true);
        // Takes over whatever the refilled box now shows, as if the user had picked it; this also
        // clears the current task.
        OnProjectChanged();
    }
}

void CTrackerDlg::OnEditTasks()
{
    if (settings.EditTaskList()) {
        CComboListControl list(*taskCombo);
        settings.FillTaskCombo(list, true, true);
        OnProjectChanged();
    }
}

void CTrackerDlg::OnEditShortcuts()
{
    if (settings.EditShortcuts(0)) {
        RefreshShortcutButtons();
        UpdateShortcutChecks();
    }
}

void CTrackerDlg::OnTopmost()
{
    // The setting is flipped first, because ApplyTopmost reads the wanted state from it.
    settings.topmost = !settings.topmost;
    topmostAction->setChecked(settings.topmost);
    ApplyTopmost();
}

void CTrackerDlg::OnAbout()
{
    CAboutDlg about(this);
    about.exec();
}

CReportCommands CTrackerDlg::ReportCommands()
{
    // Built anew for each command, so the window keeps no report state between two commands.
    return CReportCommands(settings, host.BusyCount(), host.Prompter(), host.ReportDialogs(),
                           host.FileDialogs(), host.Shell(), host.TextMessages());
}

void CTrackerDlg::OnStatisticsReport()
{
    ReportCommands().RunReport(false);
}

void CTrackerDlg::OnSummaryReport()
{
    ReportCommands().RunReport(true);
}

void CTrackerDlg::OnChart()
{
    CChartData data;
    // The chart window opens only if the command reports success, with the data it has filled in.
    if (ReportCommands().RunChart(data)) {
        CChartWnd::Open(data, host.FileDialogs(), host.Prompter(), this);
    }
}

void CTrackerDlg::OnProtocolExport()
{
    ReportCommands().RunProtocolExport();
}

void CTrackerDlg::OnEditProtocol()
{
    std::string errors;
    // Problems are collected in one text, so the user gets a single warning after the editor is
    // done.
    EditProtocol(host, host.Session().UserName(), settings.GetProtoPath(), errors);
    if (!errors.empty()) {
        host.Prompter().Message("Ошибки при сохранении протокола:\r\n" + errors, PromptIcon::Warning);
    }
}

std::string CTrackerDlg::WebAddress() const
{
    std::string address;
    // A missing or empty setting falls back to the local help page, written as a file URL.
    if (!host.Profile().ReadString("Config", "WebSite", address) || address.empty()) {
        const QString page = QString::fromUtf8(HelpPagePath(host.ProgramPath()));
        address = QUrl::fromLocalFile(page).toString(QUrl::FullyEncoded).toStdString();
    }
    if (StartsWithIgnoringCase(address, "http://") || StartsWithIgnoringCase(address, "https://") ||
        StartsWithIgnoringCase(address, "file://")) {
        return address;
    }
    return std::string();
}

void CTrackerDlg::OnWebButton()
{
    const std::string address = WebAddress();
    if (!address.empty()) {
        host.Shell().Open(address);
    }
}

void CTrackerDlg::OnCloseButton()
{
    // The count is raised for as long as the question is open; any answer but Yes lowers it again.
    ++host.BusyCount();
    if (host.Prompter().Message("Выйти из программы?", PromptIcon::Question, PromptButtons::YesNo) ==
        PromptAnswer::Yes) {
        ExitProgram(); // the count stays raised: the program is ending
        return;
    }
    --host.BusyCount();
}

bool CTrackerDlg::TrayAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void CTrackerDlg::AddTrayIcon()
{
    trayIcon.setIcon(smallIcon);
    UpdateTrayTip(StartTipDisplay(session));
    trayMenu = std::make_unique<QMenu>();
    // The menu is filled each time it is about to open, so its items match the state of that
    // moment.
    connect(trayMenu.get(), &QMenu::aboutToShow, this, [this] { FillTrayMenu(trayMenu.get()); });
    // The tray icon does not take ownership of the menu; trayMenu keeps it alive.
    trayIcon.setContextMenu(trayMenu.get());
    trayIcon.show();
}

void CTrackerDlg::RemoveTrayIcon()
{
    trayIcon.hide();
}

// The text is cut here, so callers need not watch its length.
void CTrackerDlg::UpdateTrayTip(const QString& text)
{
    trayIcon.setToolTip(CutText(text, 63));
}

QString CTrackerDlg::TrayTip() const
{
    return trayIcon.toolTip();
}

void CTrackerDlg::OnTrayActivated(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::DoubleClick:
        // The first click of a double click has already started the delay. Stopping it keeps the
        // menu from opening over the restored window, and a menu that is already open is closed.
        trayMenuDelay.stop();
        if (trayMenu) {
            trayMenu->hide();
        }
        RestoreFromTray();
        break;
    case QSystemTrayIcon::Trigger:
        // The menu waits out the double-click time: open at once, it would take the second click.
        trayMenuPos = QCursor::pos();
        trayMenuDelay.start(QApplication::doubleClickInterval());
        break;
    default:
        // The context menu is shown by the tray icon itself.
        break;
    }
}

void CTrackerDlg::PopUpTrayMenu()
{
    if (isVisible()) {
        activateWindow();
    }
    if (trayMenu) {
        trayMenu->popup(trayMenuPos);
    }
}

void CTrackerDlg::HideToTray()
{
    if (TrayAvailable()) {
        hide();
    } else {
        // Without a notification area the task bar is the only way back to the window.
        showMinimized();
    }
    lastActionTime = AppClock().Now();
}

void CTrackerDlg::RestoreFromTray()
{
    showNormal();
    raise();
    activateWindow();
    // Saved after showNormal, when the window has its normal place again.
    SavePosition();
    lastActionTime = AppClock().Now();
}

// Stores the corner in screen pixels, the unit ArrangeControls reads back. Each coordinate is
// checked alone, and one outside 0 to 4097 leaves its stored value as it was.
void CTrackerDlg::SavePosition()
{
    const QPoint corner = ToScreenPixels(pos());
    if (corner.x() >= 0 && corner.x() < 4098) {
        host.Profile().WriteNumber("Dialog", "x", corner.x());
    }
    if (corner.y() >= 0 && corner.y() < 4098) {
        host.Profile().WriteNumber("Dialog", "y", corner.y());
    }
}

void CTrackerDlg::ExitProgram()
{
    // Set before everything else: a close event during the steps below then starts no second exit,
    // and changeEvent no longer sends the window to the tray.
    exiting = true;
    animationTimer.stop();
    mainTimer.stop();
    RemoveTrayIcon();
    SavePosition();
    // This only tells the loop to end. The remaining lines still run before Run can return.
    done(Rejected);
    // A reminder left open by an absent user must not hold the end of the run.
    if (timerDialog && timerDialog->isVisible()) {
        timerDialog->reject();
    }
    emit exitStarted();
}

void CTrackerDlg::ApplyTopmost()
{
    const bool on = settings.topmost;
    // Without a change nothing is done, which spares the window being hidden and shown again.
    if (bool(windowFlags() & Qt::WindowStaysOnTopHint) == on) {
        return;
    }
    // Qt hides a window when its flags change, so place and visibility are noted first and
    // restored afterwards. A window hidden in the tray stays hidden.
    const QPoint corner = pos();
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    move(corner);
    if (visible) {
        show();
    }
    UpdateShape();
}

// A close request from the desktop ends the program without the question OnCloseButton asks.
void CTrackerDlg::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (!exiting) {
        ExitProgram();
    }
}

void CTrackerDlg::changeEvent(QEvent* event)
{
    CRGBDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized() && !exiting) {
        SavePosition();
        if (TrayAvailable()) {
            // The hiding waits for the next turn of the event loop, so the window is not hidden
            // while its state change is still being handled. Without a tray it simply stays
            // minimised, which also keeps HideToTray's own showMinimized from leading back here.
            QTimer::singleShot(0, this, [this] { HideToTray(); });
        }
    }
}
