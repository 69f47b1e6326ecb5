/*
 * Shows how long the user has been away and, if an exit delay was given, how long the program has
 * left, refreshed once a second. Times are unsigned 32-bit ticks of one clock and are used only as
 * differences. The dialog ends in one of two ways: the timer accepts it once the delay has passed,
 * or reject closes it and counts that moment as input.
 */
#include "mainwindow/InactivityDialog.h"

#include "mainwindow/IdleSource.h"
#include "platform/Clock.h"
#include "platform/qt/DisplayText.h"

#include "ui_InactivityDialog.h"

#include <cstdio>

namespace zelta {

InactivityDialog::InactivityDialog(IdleSource& idle, std::uint32_t lastInputTick, std::uint32_t exitDelay,
                                   QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::InactivityDialog>()), m_idle(idle),
      m_lastInputTick(lastInputTick), m_exitDelay(exitDelay), m_openTick(appClock().tickCount())
{
    m_ui->setupUi(this);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Whatever the dialog's appearance makes the desktop report must not count as the user's input.
    idle.setLastInputTick(lastInputTick);
    m_countdownTimer.setInterval(1000);
    connect(&m_countdownTimer, &QTimer::timeout, this, &InactivityDialog::onCountdownTimer);
    m_countdownTimer.start();
    updateMessage();
}

InactivityDialog::~InactivityDialog() = default;

void InactivityDialog::updateMessage()
{
    const std::uint32_t now = appClock().tickCount();
    // Unsigned subtraction stays right when the tick count wraps: a last input at 0xFFFFFC18 and a
    // current tick of 1000 give 2000 ms, so 2 seconds.
    const std::uint32_t idleSeconds = (now - m_lastInputTick) / 1000;
    char line[160];
    std::snprintf(line, sizeof line, "Вы не работали с компьютером %2d мин %2d сек.", int(idleSeconds / 60),
                  int(idleSeconds % 60));
    m_message = line;
    if (m_exitDelay != 0) {
        // Measured as time since opening, so a tick count that wraps meanwhile changes nothing.
        const std::uint32_t elapsed = now - m_openTick;
        // The comparison keeps the subtraction from going below zero when a timer tick comes late.
        // A delay of 60000 with 1500 elapsed leaves 58500 ms, shown as 58 seconds.
        const std::uint32_t remaining = elapsed < m_exitDelay ? (m_exitDelay - elapsed) / 1000 : 0;
        std::snprintf(line, sizeof line, "\r\nПрограмма автоматически закроется через %2d мин %2d сек.",
                      int(remaining / 60), int(remaining % 60));
        m_message += line;
    }
    m_message += "\r\nВ случае ошибочного срабатывания напоминания, его можно отключить в меню \"Настройки\"";
    m_ui->text->setText(displayMultiLine(m_message));
}

void InactivityDialog::onCountdownTimer()
{
    if (m_exitDelay != 0 && appClock().tickCount() - m_openTick >= m_exitDelay) {
        m_countdownTimer.stop();
        done(Accepted);
    }
    updateMessage();
}

void InactivityDialog::reject()
{
    m_countdownTimer.stop();
    // Closing the dialog proves that the user is back, so the time away is counted afresh from
    // now.
    m_idle.setLastInputTick(appClock().tickCount());
    QDialog::reject();
}

} // namespace zelta
