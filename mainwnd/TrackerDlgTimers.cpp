#include "mainwnd/IdleSource.h"
#include "mainwnd/InactiveDlg.h"
#include "mainwnd/MainWindowHost.h"
#include "mainwnd/NameDisplay.h"
#include "mainwnd/TrackerDlg.h"
#include "mainwnd/WorkingDlg.h"
#include "platform/Clock.h"
#include "protocol/TrackingSession.h"
#include "resources/ResourceIds.h"
#include "settings/Settings.h"
#include "ui/OwnerDrawButton.h"

#include <QTimer>

void CTrackerDlg::OnTimer(int timerId)
{
    if (timerId == TIMER_ANIMATION && animationTimer.isActive()) {
        animationPhase = animationPhase + 1 >= 16 ? 0 : animationPhase + 1;
        if (animationPhase <= 8) {
            webButton->SetFrame(animationPhase);
        }
        UpdateTrayTip(SummaryDisplay(session));
    } else if (timerId == TIMER_MAIN && mainTimer.isActive()) {
        OnMainTick();
    }
}

// The dialogs of a tick are opened after the tick's handler has returned: a timer never fires
// while its own handler runs, so a dialog opened inside it would stop the clock, the idle check
// and the inactivity dialog for as long as the dialog stays open.
void CTrackerDlg::OnMainTick()
{
    UpdateTitle();
    if (host.BusyCount() > 0) {
        return;
    }
    if (StartInactivityDialog()) {
        return;
    }
    const std::int64_t sinceAction = AppClock().Now() - lastActionTime;
    const int noTaskPeriod = settings.NoTaskPeriodSeconds();
    if (!reminderShown && noTaskPeriod > 0 && session.TaskText(false).empty() && sinceAction > noTaskPeriod) {
        StartReminder(false);
        return;
    }
    const int workingPeriod = settings.WorkingPeriodSeconds();
    if (!reminderShown && workingPeriod > 0 && sinceAction > workingPeriod) {
        StartReminder(true);
    }
}

bool CTrackerDlg::StartInactivityDialog()
{
    const std::uint32_t last = idle.LastInputTick();
    const std::uint32_t idleSeconds = (AppClock().TickCount() - last) / 1000;
    const int inactivePeriod = settings.InactivePeriodSeconds();
    if (inactivePeriod <= 0 || idleSeconds < static_cast<std::uint32_t>(inactivePeriod)) {
        return false;
    }
    ++host.BusyCount();
    mainTimer.stop();
    QTimer::singleShot(0, this, [this, last] { RunInactivityDialog(last); });
    return true;
}

void CTrackerDlg::RunInactivityDialog(std::uint32_t last)
{
    if (exiting) {
        return;
    }
    CInactiveDlg dialog(idle, last, static_cast<std::uint32_t>(settings.InactiveExitMilliseconds()));
    timerDialog = &dialog;
    if (dialog.exec() == QDialog::Rejected) {
        --host.BusyCount();
        if (!exiting) {
            mainTimer.start();
        }
        lastActionTime = AppClock().Now();
        return;
    }
    ExitProgram(); // the count stays raised: the program is ending
}

void CTrackerDlg::StartReminder(bool working)
{
    reminderShown = true;
    QTimer::singleShot(0, this, [this, working] { RunReminder(working); });
}

void CTrackerDlg::RunReminder(bool working)
{
    if (!exiting) {
        CWorkingDlg dialog(working, this);
        timerDialog = &dialog;
        dialog.exec();
        lastActionTime = AppClock().Now();
    }
    reminderShown = false;
}
