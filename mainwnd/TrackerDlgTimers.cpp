#include "mainwnd/IdleSource.h"
#include "mainwnd/InactiveDlg.h"
#include "mainwnd/MainWindowHost.h"
#include "mainwnd/TrackerDlg.h"
#include "mainwnd/WorkingDlg.h"
#include "platform/Clock.h"
#include "protocol/TrackingSession.h"
#include "resources/ResourceIds.h"
#include "settings/Settings.h"
#include "ui/OwnerDrawButton.h"

void CTrackerDlg::OnTimer(int timerId)
{
    if (timerId == TIMER_ANIMATION && animationTimer.isActive()) {
        animationPhase = animationPhase + 1 >= 16 ? 0 : animationPhase + 1;
        if (animationPhase <= 8) {
            webButton->SetFrame(animationPhase);
        }
        UpdateTrayTip(session.SummaryText());
    } else if (timerId == TIMER_MAIN && mainTimer.isActive()) {
        OnMainTick();
    }
}

void CTrackerDlg::OnMainTick()
{
    UpdateTitle();
    if (host.BusyCount() > 0) {
        return;
    }
    if (RunInactivityCheck()) {
        return;
    }
    const std::int64_t sinceAction = AppClock().Now() - lastActionTime;
    const int noTaskPeriod = settings.NoTaskPeriodSeconds();
    if (!reminderShown && noTaskPeriod > 0 && session.TaskText(false).empty() && sinceAction > noTaskPeriod) {
        RunReminder(false);
        return;
    }
    const int workingPeriod = settings.WorkingPeriodSeconds();
    if (!reminderShown && workingPeriod > 0 && sinceAction > workingPeriod) {
        RunReminder(true);
    }
}

bool CTrackerDlg::RunInactivityCheck()
{
    const std::uint32_t last = idle.LastInputTick();
    const std::uint32_t idleSeconds = (AppClock().TickCount() - last) / 1000;
    const int inactivePeriod = settings.InactivePeriodSeconds();
    if (inactivePeriod <= 0 || idleSeconds < static_cast<std::uint32_t>(inactivePeriod)) {
        return false;
    }
    ++host.BusyCount();
    mainTimer.stop();
    CInactiveDlg dialog(idle, last, static_cast<std::uint32_t>(settings.InactiveExitMilliseconds()));
    if (dialog.exec() == QDialog::Rejected) {
        --host.BusyCount();
        if (!exiting) {
            mainTimer.start();
        }
        lastActionTime = AppClock().Now();
        return true;
    }
    ExitProgram(); // the count stays raised: the program is ending
    return true;
}

void CTrackerDlg::RunReminder(bool working)
{
    reminderShown = true;
    CWorkingDlg dialog(working, this);
    dialog.exec();
    lastActionTime = AppClock().Now();
    reminderShown = false;
}
