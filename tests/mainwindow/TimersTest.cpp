/*
 * Drives the main window's timer handlers with a fake clock and checks when the inactivity dialog
 * and the reminders open, what they say and what closing them resets. A test sets the timeouts in
 * m_settings, lets window() build and start the window, advances the clock and calls tick(), which
 * runs the main timer's handler and then delivers the queued call that opens a dialog. That call
 * blocks until the dialog closes, so expectModal has to register the dialog's script before the
 * tick.
 */
#include "mainwindow/InactivityDialog.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ReminderDialog.h"
#include "tests/mainwindow/WindowFixture.h"
#include "tests/ui/QtEnvironment.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace zelta {

namespace {

using TimersTest = WindowFixture;

// The text starts with its own line break because it is appended straight to the last sentence.
// The dialog's message() keeps "\r\n", while its label shows plain "\n".
const char* const hintText =
    "\r\nВ случае ошибочного срабатывания напоминания, его можно отключить в меню \"Настройки\"";

// Records which modal window the next tick opened, then closes it with its own button or as told.
struct ModalProbe
{
    QString title;
    QString text;
    // Counts over several expectModal calls on the same probe, so a second reminder brings it to
    // 2.
    int opened = 0;
};

// The probe is captured by reference and must outlive the dialog; the action is copied. An action
// has to get the dialog closed itself, as reject() is called only when none is given.
void expectModal(ModalProbe& probe, const std::function<void(QWidget*)>& action = {})
{
    whenModalShown([&probe, action](QWidget* modal) {
        ++probe.opened;
        probe.title = modal->windowTitle();
        probe.text = control<QLabel>(modal, "text")->text();
        if (action) {
            action(modal);
        } else {
            qobject_cast<QDialog*>(modal)->reject();
        }
    });
}

TEST_F(TimersTest, InactivityOpensAtExactlyTheTimeoutAndClosingResetsTheIdleClock)
{
    m_settings.inactiveTimeout = 1;
    MainWindow& mainWindow = window();
    const std::uint32_t lastInput = m_idle.lastInput;
    // The timeout is in minutes: 1 means 60000 ms, so 59999 ms is the longest idleness without a
    // warning.
    clock.advanceMs(59999);
    tick();
    EXPECT_EQ(busy, 0);

    clock.advanceMs(1);
    ModalProbe probe;
    expectModal(probe, [&](QWidget* modal) {
        EXPECT_EQ(busy, 1);
        EXPECT_FALSE(mainTimer(mainWindow)->isActive());
        EXPECT_EQ(m_idle.written, (std::vector<std::uint32_t>{lastInput}));
        // Time passes while the dialog is open, so the checks after the tick can tell a reset to
        // the moment of closing from one to the moment of opening.
        clock.advance(5);
        control<QPushButton>(modal, "closeButton")->click();
    });
    tick();
    EXPECT_EQ(probe.opened, 1);
    EXPECT_EQ(probe.title,
              QStringLiteral("Верталь-Time: Напоминание при отсутствии активности пользователя."));
    EXPECT_EQ(probe.text, QString::fromUtf8(
                              ("Вы не работали с компьютером  1 мин  0 сек." + std::string(hintText)).c_str())
                              .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_EQ(busy, 0);
    EXPECT_TRUE(mainTimer(mainWindow)->isActive());
    EXPECT_EQ(m_idle.lastInput, clock.tickCount());
    EXPECT_EQ(mainWindow.lastActionTime(), clock.now());
    EXPECT_FALSE(mainWindow.exiting());

    // The next warning needs a whole timeout of new idleness.
    clock.advance(59);
    // Only 59 s have passed since closing. Counted from the old input it would be 60 + 5 + 59 =
    // 124 s, and a dialog would open here.
    tick();
    EXPECT_EQ(busy, 0);
}

TEST_F(TimersTest, CountdownEndsTheProgram)
{
    m_settings.inactiveTimeout = 1;
    m_settings.inactiveExitTimeout = 2;
    MainWindow& mainWindow = window();
    clock.advance(61);
    std::vector<std::string> texts;
    ModalProbe probe;
    expectModal(probe, [&](QWidget* modal) {
        auto* dialog = qobject_cast<InactivityDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        texts.push_back(dialog->message());
        clock.advance(1);
        dialog->onCountdownTimer();
        texts.push_back(dialog->message());
        // The remaining time comes from the clock, not from the number of calls: one call after a
        // jump of 118 s goes from 1 min 59 sec to 0 min 1 sec. The next second completes the 120
        // and closes the dialog.
        clock.advance(118);
        dialog->onCountdownTimer();
        EXPECT_TRUE(dialog->isVisible());
        texts.push_back(dialog->message());
        clock.advance(1);
        dialog->onCountdownTimer();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_FALSE(dialog->countdownRunning());
    });
    tick();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "Вы не работали с компьютером  1 мин  1 сек.\r\n"
                        "Программа автоматически закроется через  2 мин  0 сек." +
                            std::string(hintText));
    EXPECT_EQ(texts[1].substr(0, texts[1].find(hintText)),
              "Вы не работали с компьютером  1 мин  2 сек.\r\nПрограмма автоматически закроется через  1 мин "
              "59 сек.");
    EXPECT_NE(texts[2].find("через  0 мин  1 сек."), std::string::npos);
    EXPECT_TRUE(mainWindow.exiting());
    // Unlike closing by the button, running out leaves the busy counter raised and the timers
    // stopped.
    EXPECT_EQ(busy, 1);
    EXPECT_FALSE(mainTimer(mainWindow)->isActive());
    EXPECT_FALSE(animationTimer(mainWindow)->isActive());
}

TEST_F(TimersTest, CountdownSurvivesTheTickCountWrapping)
{
    clock.setTick(0xFFFFFFFFu - 500);
    // The deadline, 2000 ms ahead, wraps round to tick 1499, numerically far below the present
    // tick. A plain comparison of the two would end the countdown at once.
    InactivityDialog dialog(m_idle, clock.tickCount() - 60000, 2000);
    clock.advanceMs(200); // the deadline lies beyond the wrap, the present before it
    dialog.onCountdownTimer();
    EXPECT_TRUE(dialog.countdownRunning());
    EXPECT_NE(dialog.message().find("через  0 мин  1 сек."), std::string::npos);
    EXPECT_NE(dialog.message().find("компьютером  1 мин  0 сек."), std::string::npos);
    // 200 + 1799 = 1999 ms have passed, one short of the end.
    clock.advanceMs(1799);
    dialog.onCountdownTimer();
    EXPECT_TRUE(dialog.countdownRunning());
    clock.advanceMs(1);
    dialog.onCountdownTimer();
    EXPECT_FALSE(dialog.countdownRunning());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// Each line of the message is one sentence: broken inside, its last word ("Настройки") would
// stand alone on a line of its own.
TEST_F(TimersTest, InactivityMessageLinesAreNotBroken)
{
    InactivityDialog dialog(m_idle, clock.tickCount() - 60000, 300000);
    // Shown first so that the layout has given the label its final width before the lines are
    // measured against it.
    dialog.show();
    const auto* text = control<QLabel>(&dialog, "text");
    const QStringList lines = text->text().split(u'\n');
    // Idle time, countdown and hint: the countdown sentence is there because a closing delay was
    // passed in.
    ASSERT_EQ(lines.size(), 3);
    for (const QString& line : lines) {
        EXPECT_LE(text->fontMetrics().horizontalAdvance(line), text->contentsRect().width())
            << line.toStdString();
    }
}

TEST_F(TimersTest, NothingOpensWhileBusyButTheClockRuns)
{
    m_settings.inactiveTimeout = 1;
    m_settings.workingTimeout = 1;
    m_settings.noTaskTimeout = 1;
    MainWindow& mainWindow = window();
    // Raised only after the window has started, as if another dialog were open. The hour that
    // follows exceeds all three one-minute limits.
    busy = 1;
    clock.advance(3600);
    tick();
    // A reminder opening here would fail the test: no modal window is scripted.
    EXPECT_EQ(mainWindow.windowTitle(), QStringLiteral("Верталь - Time 11:00"));
    // An opening inactivity dialog writes to the idle source, so an empty list shows that its
    // handling did not even begin.
    EXPECT_TRUE(m_idle.written.empty());
}

TEST_F(TimersTest, NoTaskReminderStrictlyAfterItsIntervalAndAgainAfterClosing)
{
    m_settings.noTaskTimeout = 5;
    // Both reminders get the same interval, so the text checked below shows which one was chosen:
    // a project without a task still counts as no task.
    m_settings.workingTimeout = 5;
    MainWindow& mainWindow = window();
    projectCombo(mainWindow)->setCurrentIndex(0);
    // Setting the index from code does not emit activated, so the signal of a user's choice is
    // sent by hand.
    emit projectCombo(mainWindow)->activated(0);
    ASSERT_EQ(m_session.projectText(EmptyName::Blank), "Alpha");
    clock.advance(300);
    tick(); // exactly the interval: not yet

    clock.advance(1);
    ModalProbe probe;
    expectModal(probe, [&](QWidget* modal) {
        EXPECT_TRUE(mainWindow.reminderShown());
        // A tick while the reminder is open starts no second one.
        mainTick(mainWindow);
        clock.advance(10);
        control<QPushButton>(modal, "closeButton")->click();
    });
    tick();
    EXPECT_EQ(probe.opened, 1);
    EXPECT_EQ(probe.text, QString::fromUtf8(ReminderDialog::noTaskText));
    EXPECT_EQ(probe.title, QStringLiteral("Верталь-Time: Напоминание"));
    EXPECT_FALSE(mainWindow.reminderShown());
    EXPECT_EQ(mainWindow.lastActionTime(), clock.now());

    // The interval runs from the closing, 10 s after the reminder opened: 300 s are again not
    // enough, 301 are.
    clock.advance(300);
    tick();
    EXPECT_EQ(probe.opened, 1);
    clock.advance(1);
    expectModal(probe);
    tick();
    EXPECT_EQ(probe.opened, 2);
}

TEST_F(TimersTest, WorkingReminderFollowsTheActionClockNotTheIdleClock)
{
    m_settings.workingTimeout = 60;
    // Much shorter than the working interval, so a reminder within the hour would show that the
    // wrong limit applies while a task runs.
    m_settings.noTaskTimeout = 1;
    setShortcut(0, "Alpha", "Code");
    MainWindow& mainWindow = window();
    shortcutButton(mainWindow, 0)->click();
    for (int minute = 0; minute < 60; ++minute) {
        clock.advance(60);
        m_idle.lastInput = clock.tickCount(); // busy typing elsewhere
        mainTick(mainWindow);
    }
    ModalProbe probe;
    // The loop ended at exactly 3600 s; the reminder needs one second more, although the last
    // input is only that second old.
    clock.advance(1);
    expectModal(probe);
    tick();
    EXPECT_EQ(probe.opened, 1);
    EXPECT_EQ(probe.text, QString::fromUtf8(ReminderDialog::workingText));
}

TEST_F(TimersTest, ATaskWithoutProjectIsNoReasonForTheNoTaskReminder)
{
    m_settings.noTaskTimeout = 1;
    MainWindow& mainWindow = window();
    m_session.setCurrent("", "Code");
    clock.advance(3600);
    m_idle.lastInput = clock.tickCount();
    tick(); // a reminder opening here would fail the test: no modal window is scripted
    // Closing a reminder would have moved the action time to the present; it still stands at the
    // start.
    EXPECT_EQ(mainWindow.lastActionTime(), clock.now() - 3600);
}

TEST_F(TimersTest, TicksAfterTheEndDoNothing)
{
    m_settings.noTaskTimeout = 1;
    MainWindow& mainWindow = window();
    mainWindow.exitProgram();
    clock.advance(3600);
    // Both tick helpers pass over a stopped timer, so the title keeps 10:00 although an hour has
    // gone by.
    tick();
    animationTick(mainWindow);
    EXPECT_EQ(mainWindow.animationPhase(), 16);
    EXPECT_EQ(mainWindow.windowTitle(), QStringLiteral("Верталь - Time 10:00"));
}

} // namespace

} // namespace zelta
