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
#include "resources/MenuTemplate.h"
#include "resources/ResourceIds.h"
#include "settings/Settings.h"
#include "ui/AboutDlg.h"
#include "ui/MenuBuilder.h"
#include "ui/RGBButton.h"
#include "ui/ScreenPixels.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QFontMetrics>
#include <QMenu>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cctype>

namespace {

bool StartsWithIgnoringCase(const std::string& text, const char* prefix)
{
    const std::string_view wanted(prefix);
    return text.size() >= wanted.size() &&
           std::equal(wanted.begin(), wanted.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

void RemoveCommand(QMenu* menu, int id)
{
    if (QAction* action = CMenuBuilder::FindCommand(menu, id)) {
        menu->removeAction(action);
        delete action;
    }
}

// A long name would stretch the menu across the screen: the item shows at most about 48 average
// characters, elided in the middle, and its tip the whole text. Plain text: an ampersand in a name
// is not a keyboard accelerator.
void SetMenuText(QAction* item, const QString& text)
{
    const QFontMetrics metrics(item->font());
    const QString shown = metrics.elidedText(text, Qt::ElideMiddle, metrics.averageCharWidth() * 48);
    item->setText(QString(shown).replace(u'&', QStringLiteral("&&")));
    item->setToolTip(text);
}

} // namespace

void CTrackerDlg::OnCommand(int id)
{
    switch (id) {
    case ID_SETTINGS:
        if (settings.EditSettings()) {
            RefillAfterSettings();
        }
        return;
    case ID_EDIT_PROJECTS:
    case ID_EDIT_TASKS: {
        const bool projects = id == ID_EDIT_PROJECTS;
        if (projects ? settings.EditProjectList() : settings.EditTaskList()) {
            CComboListControl list(projects ? *projectCombo : *taskCombo);
            if (projects) {
                settings.FillProjectCombo(list, true, true);
            } else {
                settings.FillTaskCombo(list, true, true);
            }
            OnProjectChanged();
        }
        return;
    }
    case ID_EDIT_SHORTCUTS:
        if (settings.EditShortcuts(0)) {
            RefreshShortcutButtons();
            UpdateShortcutChecks();
        }
        return;
    case ID_EDIT_PROTOCOL:
        OnEditProtocol();
        return;
    case ID_REPORT_STATISTICS:
        OnStatisticsReport();
        return;
    case ID_REPORT_SUMMARY:
        OnSummaryReport();
        return;
    case ID_REPORT_CHART:
        OnChart();
        return;
    case ID_EXPORT_PROTOCOL:
        OnProtocolExport();
        return;
    case ID_TRAY_SHOW:
        RestoreFromTray();
        return;
    case ID_TRAY_EXIT:
        ExitProgram();
        return;
    case ID_CLEAR_TASK:
        OnClearTask();
        return;
    case ID_TOPMOST:
        settings.topmost = !settings.topmost;
        ApplyTopmost();
        return;
    case ID_APP_ABOUT: {
        CAboutDlg about(this);
        about.exec();
        return;
    }
    case ID_HELP_CONTENTS:
        host.ShowHelp();
        return;
    default:
        break;
    }
    for (int i = 0; i < IDC_MAIN_SHORTCUT_COUNT; ++i) {
        if (id == SHORTCUT_COMMANDS[i]) {
            ApplyShortcut(i, false);
        }
    }
}

CReportCommands CTrackerDlg::ReportCommands()
{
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
    EditProtocol(host, host.Session().UserName(), settings.GetProtoPath(), errors);
    if (!errors.empty()) {
        host.Prompter().Message("Ошибки при сохранении протокола:\r\n" + errors, PromptIcon::Warning);
    }
}

QMenu* CTrackerDlg::BuildMainMenu()
{
    QMenu* menu = CMenuBuilder::Build(IDR_MAIN_MENU, this);
    if (QAction* topmost = CMenuBuilder::FindCommand(menu, ID_TOPMOST)) {
        topmost->setCheckable(true);
        topmost->setChecked(settings.topmost);
    }
    QMenu* edit = nullptr;
    if (QAction* projects = CMenuBuilder::FindCommand(menu, ID_EDIT_PROJECTS)) {
        edit = qobject_cast<QMenu*>(projects->parent());
    }
    if (edit && settings.installType >= 2) {
        RemoveCommand(edit, ID_EDIT_PROJECTS);
        if (settings.installType >= 3) {
            RemoveCommand(edit, ID_EDIT_TASKS);
            if (!edit->actions().isEmpty()) {
                QAction* first = edit->actions().front();
                edit->removeAction(first);
                delete first;
            }
        }
    }
    return menu;
}

void CTrackerDlg::OnMenuButton()
{
    menuButton->SetChecked(true);
    std::unique_ptr<QMenu> menu(BuildMainMenu());
    const QAction* chosen = menu->exec(menuButton->mapToGlobal(QPoint(0, menuButton->height())));
    const int command = chosen ? CMenuBuilder::CommandOf(chosen) : 0;
    menu.reset();
    menuButton->SetChecked(false);
    if (command != 0) {
        OnCommand(command);
    }
}

std::string CTrackerDlg::WebAddress() const
{
    std::string address;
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
    connect(trayMenu.get(), &QMenu::aboutToShow, this, [this] { FillTrayMenu(trayMenu.get()); });
    connect(trayMenu.get(), &QMenu::triggered, this, [this](QAction* action) {
        QTimer::singleShot(0, this, [this, id = CMenuBuilder::CommandOf(action)] { OnCommand(id); });
    });
    trayIcon.setContextMenu(trayMenu.get());
    trayIcon.show();
}

void CTrackerDlg::RemoveTrayIcon()
{
    trayIcon.hide();
}

void CTrackerDlg::UpdateTrayTip(const QString& text)
{
    trayIcon.setToolTip(CutText(text, 63));
}

QString CTrackerDlg::TrayTip() const
{
    return trayIcon.toolTip();
}

void CTrackerDlg::FillTrayMenu(QMenu* menu)
{
    menu->clear();
    const CMenuTemplate* tray = FindMenuTemplate(IDR_TRAY_MENU);
    CMenuBuilder::Fill(menu, tray->popups.front());
    if (QAction* status = CMenuBuilder::FindCommand(menu, ID_TRAY_CLOSE_MENU)) {
        SetMenuText(status, SummaryDisplay(session));
        menu->setDefaultAction(status);
    }
    for (int i = 0; i < IDC_MAIN_SHORTCUT_COUNT; ++i) {
        if (!settings.IsShortcutValid(i)) {
            RemoveCommand(menu, SHORTCUT_COMMANDS[i]);
        } else if (QAction* item = CMenuBuilder::FindCommand(menu, SHORTCUT_COMMANDS[i])) {
            const CShortcut shortcut = settings.GetShortcut(i);
            SetMenuText(item, PairDisplay(shortcut.project, shortcut.task));
        }
    }
    if (session.TaskText(false).empty()) {
        RemoveCommand(menu, ID_CLEAR_TASK);
    }
    menu->setToolTipsVisible(true);
}

QMenu* CTrackerDlg::BuildTrayMenu()
{
    auto* menu = new QMenu;
    FillTrayMenu(menu);
    return menu;
}

void CTrackerDlg::OnTrayActivated(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::DoubleClick:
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
    SavePosition();
    lastActionTime = AppClock().Now();
}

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
    exiting = true;
    animationTimer.stop();
    mainTimer.stop();
    RemoveTrayIcon();
    SavePosition();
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
    if (bool(windowFlags() & Qt::WindowStaysOnTopHint) == on) {
        return;
    }
    const QPoint corner = pos();
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    move(corner);
    if (visible) {
        show();
    }
    UpdateShape();
}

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
            QTimer::singleShot(0, this, [this] { HideToTray(); });
        }
    }
}
