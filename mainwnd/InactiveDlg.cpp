/*
 * Shows how long the computer has stood idle and, if exitDelay is not zero, counts down to
 * closing. A one-second timer refreshes the text and ends the dialog with Accepted when the delay
 * in milliseconds is over. Dismissing it goes through reject, which restarts the idle time.
 */
#include "mainwnd/InactiveDlg.h"

#include "mainwnd/IdleSource.h"
#include "platform/Clock.h"
#include "platform/qt/DisplayText.h"
#include "resources/ResourceIds.h"
#include "ui/DialogBuilder.h"

#include <QLabel>
#include <QPushButton>

#include <cstdio>

CInactiveDlg::CInactiveDlg(CIdleSource& idle, std::uint32_t lastInputTick, std::uint32_t exitDelay,
                           QWidget* parent)
    : QDialog(parent), idle(idle), lastInputTick(lastInputTick), exitDelay(exitDelay),
      openTick(AppClock().TickCount())
{
    CDialogBuilder::Build(this, IDD_INACTIVE);
    text = TakeControl<QLabel>(this, IDC_REMINDER_TEXT, "text");
    closeButton = TakeControl<QPushButton>(this, IDCANCEL, "closeButton");
    // Whatever the dialog's appearance makes the desktop report must not count as the user's input.
    idle.SetLastInputTick(lastInputTick);
    countdownTimer.setInterval(1000);
    connect(&countdownTimer, &QTimer::timeout, this, &CInactiveDlg::OnTimer);
    countdownTimer.start();
    // Shows the text at once instead of after the first second.
    UpdateMessage();
}

void CInactiveDlg::UpdateMessage()
{
    const std::uint32_t now = AppClock().TickCount();
    // Unsigned subtraction stays right across a wrap: from 0xFFFFFF00 to 0x300 is 1024 ms, or 1
    // second.
    const std::uint32_t idleSeconds = (now - lastInputTick) / 1000;
    char line[160];
    std::snprintf(line, sizeof line, "Вы не работали с компьютером %2d мин %2d сек.", int(idleSeconds / 60),
                  int(idleSeconds % 60));
    message = line;
    if (exitDelay != 0) {
        // Measured as time since opening, so a tick count that wraps meanwhile changes nothing.
        const std::uint32_t elapsed = now - openTick;
        // Held at 0 once the delay is over, as the unsigned difference would otherwise become
        // huge. A delay of 60000 with 1500 elapsed shows 58 seconds.
        const std::uint32_t remaining = elapsed < exitDelay ? (exitDelay - elapsed) / 1000 : 0;
        std::snprintf(line, sizeof line, "\r\nПрограмма автоматически закроется через %2d мин %2d сек.",
                      int(remaining / 60), int(remaining % 60));
        message += line;
    }
    message += "\r\nВ случае ошибочного срабатывания напоминания, его можно отключить в меню \"Настройки\"";
    text->setText(DisplayMultiLine(message));
}

void CInactiveDlg::OnTimer()
{
    // A zero delay means no automatic closing. Accepted tells the caller that time ran out, unlike
    // the Rejected that reject gives.
    if (exitDelay != 0 && AppClock().TickCount() - openTick >= exitDelay) {
        countdownTimer.stop();
        done(Accepted);
    }
    UpdateMessage();
}

void CInactiveDlg::reject()
{
    countdownTimer.stop();
    // Dismissing the dialog counts as input, so idle time is measured from this moment.
    idle.SetLastInputTick(AppClock().TickCount());
    QDialog::reject();
}
