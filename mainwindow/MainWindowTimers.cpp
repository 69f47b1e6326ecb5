#include "mainwindow/IdleSource.h"
#include "mainwindow/InactivityDialog.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowHost.h"
#include "mainwindow/NameDisplay.h"
#include "mainwindow/ReminderDialog.h"
#include "platform/Clock.h"
#include "protocol/TrackingSession.h"
#include "settings/Settings.h"
#include "ui/AnimatedButton.h"

#include <QTimer>

namespace zelta {

void MainWindow::onAnimationTimer()
{
    m_animationPhase = m_animationPhase + 1 >= 16 ? 0 : m_animationPhase + 1;
    if (m_animationPhase <= 8) {
        m_webButton->setFrame(m_animationPhase);
    }
    updateTrayTip(summaryDisplay(m_session));
}

// The dialogs of a tick are opened after the tick's handler has returned: a timer never fires
// while its own handler runs, so a dialog opened inside it would stop the clock, the idle check
// and the inactivity dialog for as long as the dialog stays open.
void MainWindow::onMainTimer()
{
    updateTitle();
    if (m_host.busyCount() > 0) {
        return;
    }
    if (startInactivityDialog()) {
        return;
    }
    const std::int64_t sinceAction = appClock().now() - m_lastActionTime;
    const int noTaskPeriod = m_settings.noTaskPeriodSeconds();
    if (!m_reminderShown && noTaskPeriod > 0 && m_session.taskText(EmptyName::Blank).empty() &&
        sinceAction > noTaskPeriod) {
        startReminder(ReminderDialog::Reason::NoTask);
        return;
    }
    const int workingPeriod = m_settings.workingPeriodSeconds();
    if (!m_reminderShown && workingPeriod > 0 && sinceAction > workingPeriod) {
        startReminder(ReminderDialog::Reason::Working);
    }
}

bool MainWindow::startInactivityDialog()
{
    const std::uint32_t last = m_idle.lastInputTick();
    const std::uint32_t idleSeconds = (appClock().tickCount() - last) / 1000;
    const int inactivePeriod = m_settings.inactivePeriodSeconds();
    if (inactivePeriod <= 0 || idleSeconds < static_cast<std::uint32_t>(inactivePeriod)) {
        return false;
    }
    ++m_host.busyCount();
    m_mainTimer->stop();
    QTimer::singleShot(0, this, [this, last] { runInactivityDialog(last); });
    return true;
}

void MainWindow::runInactivityDialog(std::uint32_t last)
{
    if (m_exiting) {
        return;
    }
    InactivityDialog dialog(m_idle, last, static_cast<std::uint32_t>(m_settings.inactiveExitMilliseconds()));
    m_timerDialog = &dialog;
    if (dialog.exec() == QDialog::Rejected) {
        --m_host.busyCount();
        if (!m_exiting) {
            m_mainTimer->start();
        }
        m_lastActionTime = appClock().now();
        return;
    }
    exitProgram(); // the count stays raised: the program is ending
}

void MainWindow::startReminder(ReminderDialog::Reason reason)
{
    m_reminderShown = true;
    QTimer::singleShot(0, this, [this, reason] { runReminder(reason); });
}

void MainWindow::runReminder(ReminderDialog::Reason reason)
{
    if (!m_exiting) {
        ReminderDialog dialog(reason, this);
        m_timerDialog = &dialog;
        dialog.exec();
        m_lastActionTime = appClock().now();
    }
    m_reminderShown = false;
}

} // namespace zelta
