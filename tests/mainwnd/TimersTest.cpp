/*
 * Drives the main window's reminder logic on a fake clock. A test sets timeouts in minutes, builds
 * the window through `Window()`, moves the clock and calls `Tick()`, which may open a modal
 * reminder that runs to its end before `Tick()` returns. `ExpectModal` must therefore be called
 * before the tick it watches, and its action plays the user inside the dialog. Assertions then
 * compare the dialog's texts, the shared `busy` count, the timers and the last action time with
 * the clock.
 */
#include "mainwnd/InactiveDlg.h"
#include "mainwnd/TrackerDlg.h"
#include "mainwnd/WorkingDlg.h"
#include "resources/ResourceIds.h"
#include "tests/mainwnd/WindowFixture.h"
#include "tests/ui/QtEnvironment.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

using CTimers = CWindowFixture;

const char* const HINT =
    "\r\nВ случае ошибочного срабатывания напоминания, его можно отключить в меню \"Настройки\"";

// Records which modal window the next tick opened, then closes it with its own button or as told.
struct CModalProbe
{
    // Title and text are copies, so a test can compare them after the modal has closed.
    QString title;
    QString text;
    // Adds up over several `ExpectModal` calls with the same probe, so a second reminder brings it
    // to 2.
    int opened = 0;
};

void ExpectModal(CModalProbe& probe, const std::function<void(QWidget*)>& action = {})
{
    // The handler runs later, inside the tick. The probe is held by reference and must outlive
    // that tick; the action is held by value because the default argument is gone once this
    // function returns.
    WhenModalShown([&probe, action](QWidget* modal) {
        ++probe.opened;
        // Title and text are taken before the action, which may move the clock or close the
        // dialog.
        probe.title = modal->windowTitle();
        probe.text = Control<QLabel>(modal, "text")->text();
        if (action) {
            action(modal);
        } else {
            qobject_cast<QDialog*>(modal)->reject();
        }
    });
}

TEST_F(CTimers, InactivityOpensAtExactlyTheTimeoutAndClosingResetsTheIdleClock)
{
    settings.inactiveTimeout = 1;
    CTrackerDlg& window = Window();
    const std::uint32_t lastInput = idle.lastInput;
    // One minute is 60000 ms: at 59999 nothing opens, and the single millisecond added below
    // reaches the limit.
    clock.AdvanceMs(59999);
    Tick();
    EXPECT_EQ(busy, 0);

    clock.AdvanceMs(1);
    CModalProbe probe;
    ExpectModal(probe, [&](QWidget* modal) {
        EXPECT_EQ(busy, 1);
        EXPECT_FALSE(window.MainTimer().isActive());
        EXPECT_EQ(idle.written, (std::vector<std::uint32_t>{lastInput}));
        // Five seconds pass with the dialog open, which separates the closing time from the
        // opening time: the idle clock and the last action time checked below must both equal the
        // later one.
        clock.Advance(5);
        Control<QPushButton>(modal, "closeButton")->click();
    });
    Tick();
    EXPECT_EQ(probe.opened, 1);
    EXPECT_EQ(probe.title,
              QStringLiteral("Верталь-Time: Напоминание при отсутствии активности пользователя."));
    EXPECT_EQ(probe.text,
              QString::fromUtf8(("Вы не работали с компьютером  1 мин  0 сек." + std::string(HINT)).c_str())
                  .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_EQ(busy, 0);
    EXPECT_TRUE(window.MainTimer().isActive());
    EXPECT_EQ(idle.lastInput, clock.TickCount());
    EXPECT_EQ(window.LastActionTime(), clock.Now());
    EXPECT_FALSE(window.Exiting());

    // The next warning needs a whole timeout of new idleness.
    clock.Advance(59);
    Tick();
    EXPECT_EQ(busy, 0);
}

TEST_F(CTimers, CountdownEndsTheProgram)
{
    settings.inactiveTimeout = 1;
    settings.inactiveExitTimeout = 2;
    CTrackerDlg& window = Window();
    // 61 s of idleness give the "1 мин 1 сек." of the first text, while the countdown starts at
    // its full 2 minutes only when the dialog opens.
    clock.Advance(61);
    std::vector<std::string> texts;
    CModalProbe probe;
    ExpectModal(probe, [&](QWidget* modal) {
        auto* dialog = qobject_cast<CInactiveDlg*>(modal);
        // A failed ASSERT leaves only this lambda, not the test; the check of `texts.size()` after
        // the tick keeps the indexing below within range.
        ASSERT_NE(dialog, nullptr);
        texts.push_back(dialog->Message());
        clock.Advance(1);
        dialog->OnTimer();
        texts.push_back(dialog->Message());
        // 1 + 118 = 119 s of the 120 have passed, so one second is left and the dialog must still
        // be open. The next second ends it.
        clock.Advance(118);
        dialog->OnTimer();
        EXPECT_TRUE(dialog->isVisible());
        texts.push_back(dialog->Message());
        clock.Advance(1);
        dialog->OnTimer();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_FALSE(dialog->CountdownRunning());
    });
    Tick();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "Вы не работали с компьютером  1 мин  1 сек.\r\n"
                        "Программа автоматически закроется через  2 мин  0 сек." +
                            std::string(HINT));
    EXPECT_EQ(texts[1].substr(0, texts[1].find(HINT)),
              "Вы не работали с компьютером  1 мин  2 сек.\r\nПрограмма автоматически закроется через  1 мин "
              "59 сек.");
    EXPECT_NE(texts[2].find("через  0 мин  1 сек."), std::string::npos);
    EXPECT_TRUE(window.Exiting());
    // After the countdown ends the program, the busy count stays at 1 and the timers stay stopped,
    // unlike after a reminder closed by its button.
    EXPECT_EQ(busy, 1);
    EXPECT_FALSE(window.MainTimer().isActive());
    EXPECT_FALSE(window.AnimationTimer().isActive());
}

TEST_F(CTimers, CountdownSurvivesTheTickCountWrapping)
{
    clock.SetTick(0xFFFFFFFFu - 500);
    // The deadline is 2000 ms ahead: 0xFFFFFFFF - 500 + 2000 wraps to 1499 in 32 bits. A plain
    // comparison of the two tick values would call it long past.
    CInactiveDlg dialog(idle, clock.TickCount() - 60000, 2000);
    clock.AdvanceMs(200); // the deadline lies beyond the wrap, the present before it
    dialog.OnTimer();
    EXPECT_TRUE(dialog.CountdownRunning());
    // 1800 ms are left and shown as 1 second, and 60200 ms of idleness as 1 minute 0 seconds: both
    // are rounded down.
    EXPECT_NE(dialog.Message().find("через  0 мин  1 сек."), std::string::npos);
    EXPECT_NE(dialog.Message().find("компьютером  1 мин  0 сек."), std::string::npos);
    // 200 + 1799 = 1999 ms, one short of the deadline and now past the wrap; the last millisecond
    // closes the dialog as accepted.
    clock.AdvanceMs(1799);
    dialog.OnTimer();
    EXPECT_TRUE(dialog.CountdownRunning());
    clock.AdvanceMs(1);
    dialog.OnTimer();
    EXPECT_FALSE(dialog.CountdownRunning());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(CTimers, NothingOpensWhileBusyButTheClockRuns)
{
    settings.inactiveTimeout = 1;
    settings.workingTimeout = 1;
    settings.noTaskTimeout = 1;
    CTrackerDlg& window = Window();
    // Stands for a dialog already open. An hour is far beyond all three timeouts, yet only the
    // title's clock may move, from 10:00 to 11:00.
    busy = 1;
    clock.Advance(3600);
    Tick();
    // A reminder opening here would fail the test: no modal window is scripted.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Верталь - Time 11:00"));
    EXPECT_TRUE(idle.written.empty());
}

TEST_F(CTimers, NoTaskReminderStrictlyAfterItsIntervalAndAgainAfterClosing)
{
    settings.noTaskTimeout = 5;
    settings.workingTimeout = 5;
    CTrackerDlg& window = Window();
    // Qt emits `activated` only for a choice made by the user, not for `setCurrentIndex`, so the
    // test emits it itself.
    window.ProjectCombo()->setCurrentIndex(0);
    emit window.ProjectCombo()->activated(0);
    ASSERT_EQ(session.ProjectText(false), "Alpha");
    // 5 minutes are 300 s. Unlike the inactivity warning, this reminder needs more than its
    // interval, so it opens at 301 s.
    clock.Advance(300);
    Tick(); // exactly the interval: not yet

    clock.Advance(1);
    CModalProbe probe;
    ExpectModal(probe, [&](QWidget* modal) {
        EXPECT_TRUE(window.ReminderShown());
        // A tick while the reminder is open starts no second one.
        window.OnTimer(TIMER_MAIN);
        clock.Advance(10);
        Control<QPushButton>(modal, "closeButton")->click();
    });
    Tick();
    EXPECT_EQ(probe.opened, 1);
    EXPECT_EQ(probe.text, QString::fromUtf8(CWorkingDlg::NO_TASK_TEXT));
    EXPECT_EQ(probe.title, QStringLiteral("Верталь-Time: Напоминание"));
    EXPECT_FALSE(window.ReminderShown());
    EXPECT_EQ(window.LastActionTime(), clock.Now());

    // The interval is counted from the closing of the reminder, 10 s after it opened: 300 s later
    // is again too early, 301 s is enough.
    clock.Advance(300);
    Tick();
    EXPECT_EQ(probe.opened, 1);
    clock.Advance(1);
    ExpectModal(probe);
    Tick();
    EXPECT_EQ(probe.opened, 2);
}

TEST_F(CTimers, WorkingReminderFollowsTheActionClockNotTheIdleClock)
{
    settings.workingTimeout = 60;
    settings.noTaskTimeout = 1;
    // With both project and task set, the one-minute no-task reminder has no reason to open, which
    // leaves the working reminder alone.
    SetShortcut(0, "Alpha", "Code");
    CTrackerDlg& window = Window();
    window.ApplyShortcut(0, true);
    for (int minute = 0; minute < 60; ++minute) {
        clock.Advance(60);
        // Fresh input every minute keeps the idle time at zero, yet the reminder comes once 3600 +
        // 1 s have passed since the shortcut was applied.
        idle.lastInput = clock.TickCount(); // busy typing elsewhere
        window.OnTimer(TIMER_MAIN);
    }
    CModalProbe probe;
    clock.Advance(1);
    ExpectModal(probe);
    Tick();
    EXPECT_EQ(probe.opened, 1);
    EXPECT_EQ(probe.text, QString::fromUtf8(CWorkingDlg::WORKING_TEXT));
}

TEST_F(CTimers, ATaskWithoutProjectIsNoReasonForTheNoTaskReminder)
{
    settings.noTaskTimeout = 1;
    CTrackerDlg& window = Window();
    session.SetCurrent("", "Code");
    clock.Advance(3600);
    idle.lastInput = clock.TickCount();
    Tick(); // a reminder opening here would fail the test: no modal window is scripted
    // The last action is still the start an hour ago: no reminder was closed in between to move
    // it.
    EXPECT_EQ(window.LastActionTime(), clock.Now() - 3600);
}

TEST_F(CTimers, TicksAfterTheEndDoNothing)
{
    settings.noTaskTimeout = 1;
    CTrackerDlg& window = Window();
    window.ExitProgram();
    clock.Advance(3600);
    Tick();
    window.OnTimer(TIMER_ANIMATION);
    EXPECT_EQ(window.AnimationPhase(), 16);
    // The title keeps the start time although an hour has passed, so a tick after the end does not
    // even redraw the clock.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Верталь - Time 10:00"));
}

} // namespace
