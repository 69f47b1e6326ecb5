/*
 * Runs the whole Application inside its real event loop, with a fake clock, scripted dialogs, a
 * memory profile and a temporary folder around it. The tests judge it mainly by the protocol lines
 * it leaves on disk, the questions that were asked and the exit status. A callback queued before
 * the start acts on the main window once it is up, and a five-second guard fails a run that does
 * not end. Callbacks for modal windows have to be registered before the step that opens the
 * window, because they run inside its loop.
 */
#include "app/Application.h"
#include "editor/qt/ProtocolEditorDialog.h"
#include "interaction/TextMessageView.h"
#include "mainwindow/InactivityDialog.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ReminderDialog.h"
#include "mainwindow/ShortcutsDialog.h"
#include "platform/FileOps.h"
#include "platform/InstanceLock.h"
#include "protocol/ProtocolReader.h"
#include "settings/qt/ListEditorDialog.h"
#include "tests/mainwindow/FakeIdleSource.h"
#include "tests/mainwindow/RecordingShell.h"
#include "tests/mainwindow/WindowFixture.h"
#include "tests/support/MemoryProfile.h"
#include "tests/support/ScriptedDialogRunner.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempDir.h"
#include "tests/ui/QtEnvironment.h"
#include "ui/PictureToggleButton.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocalSocket>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <csignal>
#include <sstream>

namespace zelta {

namespace {

// Keeps caption and text as a pair instead of opening a window, so the run is not held up and the
// test can compare both afterwards.
class RecordingTextView : public TextMessageView
{
public:
    void show(const std::string& caption, const std::string& text) override
    {
        shown.push_back({caption, text});
    }
    std::vector<std::pair<std::string, std::string>> shown;
};

// Hiding goes to the tray or, without one (as here), to the task bar.
bool shownNormally(const QWidget* window)
{
    // Qt counts a minimized window as visible, so isVisible alone would not tell a window hidden
    // to the task bar from an open one.
    return window->isVisible() && !window->isMinimized();
}

// Runs action on the next modal window, which must be of class T, from inside its event loop.
template <class T> void whenShown(std::function<void(T*)> action)
{
    // The action is copied into the callback, which runs after this function has returned.
    whenModalShown([action](QWidget* window) {
        auto* shown = qobject_cast<T*>(window);
        // A wrong window fails the test and leaves the callback at once, so action does not get a
        // null pointer.
        ASSERT_NE(shown, nullptr) << window->metaObject()->className() << " opened, not "
                                  << T::staticMetaObject.className();
        action(shown);
    });
}

// The program's run as main() runs it: the start, then the event loop until the end.
int runToEnd(Application& application)
{
    // A refused start must not enter the event loop, since there is no window whose end would
    // leave it.
    return application.start() ? QCoreApplication::exec() : application.exitCode();
}

const char* const abnormalEnd = "В связи с внештатным завершением программы, при чтении протокола обнаружены "
                                "ошибки.\r\nВозможно, Вам следует отредактировать протокол.";

// The application with fakes around it, at 10:00 on 12 March 2024 by the fake clock.
class App : public testing::Test, protected ClockInstall
{
protected:
    // The protocol path is set but no file is made, so a test begins as a first start unless it
    // writes one.
    App()
    {
        writeBytes(m_dir.file("projects.txt"), "Alpha\r\nBeta\r\n");
        writeBytes(m_dir.file("tasks.txt"), "Code\r\nTest\r\n");
        m_profile.writeString("Paths", "Projects", m_dir.file("projects.txt"));
        m_profile.writeString("Paths", "Tasks", m_dir.file("tasks.txt"));
        m_profile.writeString("Paths", "Proto", proto());
        m_profile.writeString("Config", "UserName", "tester");
        // With all five time-outs at 0 no reminder, countdown or status record interferes; a test
        // turns on the ones it needs.
        for (const char* name :
             {"StatusTimeout", "NoTaskTimeout", "InactiveTimeout", "InactiveExitTimeout", "WorkingTimeout"}) {
            m_profile.writeNumber("Config", name, 0);
        }
    }

    std::string proto() const { return m_dir.file("proto.zlg"); }

    // The parts are pointers into the fixture, so the fakes must outlive the Application that is
    // given them.
    ApplicationParts defaultParts()
    {
        ApplicationParts parts;
        parts.idle = &m_idle;
        parts.prompter = &m_prompter;
        parts.profile = &m_profile;
        parts.settingsDialogs = &m_dialogs;
        parts.reportDialogs = &m_dialogs;
        parts.editorDialogs = &m_dialogs;
        parts.textView = &m_textView;
        parts.shell = &m_shell;
        parts.programPath = m_dir.file("Zelta");
        parts.profileFile = m_dir.file("Zelta.conf");
        return parts;
    }

    // Runs the program; inWindow runs once the main window is up, and then the window is ended as
    // "Выход" ends it, unless inWindow ended it already or endItself is set.
    // Returns the exit status.
    int run(const std::function<void(Application&)>& inWindow = {}, bool endItself = false)
    {
        // On a second run in one test the new Application is constructed before the assignment
        // destroys the old one; start() comes after both.
        m_app = std::make_unique<Application>(defaultParts());
        Application* running = m_app.get();
        // The timer is queued before start() but fires only when events are processed. The
        // Application is its context, so it is dropped if that is destroyed first.
        QTimer::singleShot(0, running, [running, inWindow, endItself] {
            if (!running->mainWindow()) {
                return;
            }
            if (inWindow) {
                inWindow(*running);
            }
            if (!endItself && !running->mainWindow()->exiting()) {
                running->mainWindow()->exitProgram();
            }
        });
        // Ending the window here turns a hanging run into an ordinary failure, and runToEnd still
        // returns.
        QTimer::singleShot(5000, running, [running] {
            if (running->mainWindow() && !running->mainWindow()->exiting()) {
                ADD_FAILURE() << "the program did not end";
                running->mainWindow()->exitProgram();
            }
        });
        return runToEnd(*m_app);
    }

    std::vector<std::string> lines() const
    {
        std::vector<std::string> lines;
        std::istringstream in(readBytes(proto()));
        for (std::string line; std::getline(in, line);) {
            // The file ends its lines with \r\n and getline removes only the \n, so the \r is cut
            // here to keep the expected strings short.
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            lines.push_back(line);
        }
        return lines;
    }

    TempDir m_dir;
    ScriptedPrompter m_prompter;
    MemoryProfile m_profile;
    ScriptedDialogRunner m_dialogs;
    FakeIdleSource m_idle;
    RecordingShell m_shell;
    RecordingTextView m_textView;
    // Declared last and therefore destroyed first, while the fakes and the folder it points to
    // still exist.
    std::unique_ptr<Application> m_app;
};

// A record starts with its kind: 1 for a start, 2 for an end and 3 for a status mark, followed by
// the minute and the user. The clock stands still here, so start and end both carry 10:00.
TEST_F(App, FirstStartWithoutProtocolWritesTheStartRecordAndEndsWithTheExitRecord)
{
    std::vector<std::string> whileRunning;
    const int status = run([&](Application& running) {
        whileRunning = lines();
        EXPECT_TRUE(running.mainWindow()->isVisible());
        action(*running.mainWindow(), "topmostAction")->trigger();
        // Delivers the calls already queued for the window, so the triggered action takes effect
        // before the window is ended.
        QCoreApplication::sendPostedEvents(running.mainWindow(), QEvent::MetaCall);
    });
    EXPECT_EQ(whileRunning, (std::vector<std::string>{"1;202403121000;tester;;;"}));
    EXPECT_EQ(lines(), (std::vector<std::string>{"1;202403121000;tester;;;", "2;202403121000;tester;;;"}));
    EXPECT_TRUE(m_prompter.shown.empty());
    EXPECT_TRUE(m_textView.shown.empty());
    EXPECT_EQ(m_idle.inits, 1);
    EXPECT_EQ(m_idle.terms, 1);
    EXPECT_EQ(std::get<std::int32_t>(m_profile.values.at({"Config", "Topmost"})), 1);
    EXPECT_TRUE(m_profile.has("Dialog", "x"));
    // The Application outlives its run, but the window is gone by then.
    EXPECT_EQ(m_app->mainWindow(), nullptr);
    EXPECT_EQ(status, 0);
}

// The file has no end record, only a status mark at 17:15. The start turns that mark into an end
// at 17:15 with project and task left empty, reports it, and then adds the records of this run.
TEST_F(App, AProtocolEndingInAStatusRecordIsClosedAtThatTime)
{
    writeBytes(proto(), "1;202403111700;tester;Alpha;Code;\r\n3;202403111715;tester;Alpha;Code;\r\n");
    // Answers are queued before the run, because the question comes up during the start.
    m_prompter.answer(PromptAnswer::Ok);
    run();
    ASSERT_EQ(m_prompter.shown.size(), 1u);
    EXPECT_EQ(m_prompter.shown[0].text, abnormalEnd);
    EXPECT_EQ(m_prompter.shown[0].icon, PromptIcon::Error);
    EXPECT_EQ(lines(),
              (std::vector<std::string>{"1;202403111700;tester;Alpha;Code;", "2;202403111715;tester;;;",
                                        "1;202403121000;tester;;;", "2;202403121000;tester;;;"}));
}

// The refused line leaves the protocol: two good old records plus this run's start and end make
// the four lines expected at the close.
TEST_F(App, RefusedLinesAreShownAndKeptAside)
{
    writeBytes(proto(), "1;202403111700;tester;Alpha;Code;\r\nnonsense\r\n2;202403111800;tester;;;\r\n");
    run();
    ASSERT_EQ(m_textView.shown.size(), 1u);
    EXPECT_EQ(m_textView.shown[0].first, "Ошибка при чтении протокола");
    // rfind with position 0 looks at the beginning only, so a result of 0 means the text starts
    // with this sentence; the list of lines after it is left open.
    EXPECT_EQ(
        m_textView.shown[0].second.rfind(
            "В связи с внештатным завершением программы, при чтении протокола обнаружены ошибки\r\n", 0),
        0u);
    EXPECT_TRUE(m_prompter.shown.empty());
    EXPECT_NE(readBytes(ProtocolReader::rejectedPath(proto())).find("nonsense"), std::string::npos);
    EXPECT_EQ(lines().size(), 4u);
}

TEST_F(App, ASecondCopyLeavesTheFirstAndTheProtocolAloneAndShowsItsWindow)
{
    writeBytes(proto(), "1;202403111700;tester;Alpha;Code;\r\n2;202403111800;tester;;;\r\n");
    ScriptedPrompter secondPrompter;
    FakeIdleSource secondIdle;
    std::string before;
    run([&](Application& first) {
        first.mainWindow()->hideToTray();
        ASSERT_FALSE(shownNormally(first.mainWindow()));
        before = readBytes(proto());
        // The second copy shares the profile and the paths but has its own prompter and idle
        // source, so its questions and calls are not mixed up with those of the first.
        ApplicationParts parts = defaultParts();
        parts.prompter = &secondPrompter;
        parts.idle = &secondIdle;
        secondPrompter.answer(PromptAnswer::Ok);
        Application second(parts);
        EXPECT_FALSE(second.start());
        EXPECT_EQ(second.exitCode(), 2);
        ASSERT_EQ(secondPrompter.shown.size(), 1u);
        EXPECT_EQ(secondPrompter.shown[0].text,
                  "Программа уже запущена.\r\nВозможно, окно программы свернуто.");
        EXPECT_EQ(secondPrompter.shown[0].icon, PromptIcon::Error);
        // The refusal comes before the idle library is touched, and the protocol must still equal
        // the bytes read before the attempt.
        EXPECT_EQ(secondIdle.inits, 0);
        EXPECT_EQ(readBytes(proto()), before);
        // The request reaches the first copy through the event loop, which this callback is
        // holding up; qWaitFor keeps processing events until the window is back.
        EXPECT_TRUE(QTest::qWaitFor([&] { return shownNormally(first.mainWindow()); }, 3000));
        EXPECT_FALSE(first.mainWindow()->exiting());
    });
    EXPECT_TRUE(m_prompter.shown.empty());
    EXPECT_EQ(lines().size(), 4u);
}

TEST_F(App, ShowSocketTakesOnlyTheShowRequest)
{
    run([&](Application& running) {
        running.mainWindow()->hideToTray();
        QLocalSocket socket;
        // The socket lies beside the lock file and differs in the ending only.
        socket.connectToServer(QString::fromStdString(InstanceLock::lockPath(Application::startLockName))
                                   .replace(QStringLiteral(".lock"), QStringLiteral(".socket")));
        ASSERT_TRUE(socket.waitForConnected(1000));
        const QFileInfo info(socket.fullServerName());
        // The mask picks the read and write bits of group and others, and the result must be
        // empty: the socket is for the owner alone.
        EXPECT_EQ(info.permissions() &
                      (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                  QFile::Permissions());
        // A request other than the one to show the window gets the connection closed, and the
        // window stays hidden with the program still running.
        socket.write("exit\n");
        socket.waitForBytesWritten(1000);
        EXPECT_TRUE(QTest::qWaitFor([&] { return socket.state() == QLocalSocket::UnconnectedState; }, 3000));
        EXPECT_FALSE(shownNormally(running.mainWindow()));
        EXPECT_FALSE(running.mainWindow()->exiting());
    });
}

TEST_F(App, StatusRecordsFollowTheTimeout)
{
    for (int minutes : {0, 15}) {
        SCOPED_TRACE(minutes);
        // The protocol is removed for each round, so the line counts below cover one run.
        std::filesystem::remove(proto());
        m_profile.writeNumber("Config", "StatusTimeout", minutes);
        run([&](Application& running) {
            EXPECT_EQ(running.statusTimer().isActive(), minutes > 0);
            if (minutes == 0) {
                return;
            }
            EXPECT_EQ(running.statusTimer().interval(), 15 * 60 * 1000);
            // Choosing a task writes the second record, a start with project and task. The skipped
            // mark then leaves the count at 2.
            running.session().setCurrent("Alpha", "Code");
            clock.advance(15 * 60);
            running.busyCount() = 1; // a dialog is open: the mark waits
            running.onStatusTimer();
            running.busyCount() = 0;
            EXPECT_EQ(lines().size(), 2u);
            // With nothing open the mark is written at 10:15, and the end record carries the same
            // minute.
            running.onStatusTimer();
            EXPECT_TRUE(running.statusTimer().isActive());
        });
        if (minutes == 0) {
            EXPECT_EQ(lines().size(), 2u);
        } else {
            EXPECT_EQ(lines(), (std::vector<std::string>{
                                   "1;202403121000;tester;;;", "1;202403121000;tester;Alpha;Code;",
                                   "3;202403121015;tester;Alpha;Code;", "2;202403121015;tester;;;"}));
        }
    }
}

// The fake day is 12 March: a last record of 11 March brings the question, one from 09:00 the same
// day does not.
TEST_F(App, TheEditorIsOfferedOnlyWhenTheLastRecordIsFromAnEarlierDay)
{
    m_profile.writeNumber("Config", "FirstLaunchProto", 1);
    const struct
    {
        const char* protocol;
        bool asked;
    } cases[] = {{"1;202403111700;tester;Alpha;Code;\r\n2;202403111800;tester;;;\r\n", true},
                 {"1;202403120800;tester;Alpha;Code;\r\n2;202403120900;tester;;;\r\n", false}};
    for (const auto& c : cases) {
        m_prompter.shown.clear();
        writeBytes(proto(), c.protocol);
        // An answer is queued in both cases, so an unwanted question would show up in the check
        // below rather than find no answer.
        m_prompter.answer(PromptAnswer::No);
        run();
        const bool asked =
            !m_prompter.shown.empty() && m_prompter.shown[0].text == "Запустить редактирование протокола?";
        EXPECT_EQ(asked, c.asked) << c.protocol;
        if (!c.asked) {
            m_prompter.shown.clear();
            // The answer was not used; a fresh prompter in the same object drops it, and pointers
            // to m_prompter stay valid.
            m_prompter = ScriptedPrompter();
        }
    }
}

// A failed init ends the start with status 3 before the protocol is created, even though its path
// is set.
TEST_F(App, WithoutTheIdleLibraryNothingIsWritten)
{
    m_idle.initResult = false;
    m_prompter.answer(PromptAnswer::Ok);
    EXPECT_EQ(run(), 3);
    ASSERT_EQ(m_prompter.shown.size(), 1u);
    EXPECT_EQ(m_prompter.shown[0].text, "Не удалось инициализировать библиотеку (DLL) ZeltaIdleUI");
    EXPECT_EQ(m_prompter.shown[0].icon, PromptIcon::Warning);
    EXPECT_FALSE(std::filesystem::exists(proto()));
}

TEST_F(App, AbandonedFirstRunConfigurationEndsWithoutARecord)
{
    // Without a user name the start asks for the settings; the scripted step returns false, as a
    // cancelled dialog does.
    m_profile.values.erase({"Config", "UserName"});
    m_dialogs.settingsSteps.push_back([](SettingsDialogData&) { return false; });
    EXPECT_EQ(run(), 4);
    EXPECT_EQ(m_dialogs.settingsShown.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(proto()));
    // The idle source was already started by then, so giving up must still shut it down once.
    EXPECT_EQ(m_idle.terms, 1);
}

TEST_F(App, ShortcutIconsByIndex)
{
    run([&](Application& running) {
        const ShortcutIcons& icons = running.shortcutIcons();
        // Both sides of the range are tried: 20 and -1 give a null pixmap instead of an error.
        EXPECT_TRUE(icons.pixmap(20, IconShade::Colour).isNull());
        EXPECT_TRUE(icons.pixmap(-1, IconShade::Grey).isNull());
        ASSERT_FALSE(icons.pixmap(0, IconShade::Colour).isNull());
        EXPECT_EQ(icons.pixmap(0, IconShade::Colour).size(), QSize(16, 16));
        EXPECT_NE(icons.pixmap(19, IconShade::Grey).toImage(), icons.pixmap(19, IconShade::Colour).toImage());
    });
}

// The user walks away from a reminder: the main timer keeps ticking under it, the inactivity dialog
// opens over it and its countdown ends the work at the minute it is due.
TEST_F(App, AReminderLeftOpenKeepsTheClockAndTheAutomaticEnd)
{
    // Limits in minutes: the reminder after 1, the inactivity dialog after 2, and the automatic
    // end 1 minute after that.
    m_profile.writeNumber("Config", "NoTaskTimeout", 1);
    m_profile.writeNumber("Config", "InactiveTimeout", 2);
    m_profile.writeNumber("Config", "InactiveExitTimeout", 1);
    m_idle.lastInput = clock.tickCount();
    QString titleUnderReminder;
    bool reminderBelow = false;
    run(
        [&](Application& running) {
            MainWindow* window = running.mainWindow();
            // Real ticks in quick succession; the time itself is the fake clock's.
            mainTimer(*window)->setInterval(10);
            // The handlers are nested because the inactivity dialog opens while the reminder's
            // loop is still running; the inner one is registered before the clock moves far enough
            // to open it.
            whenShown<ReminderDialog>([&, window](ReminderDialog* reminder) {
                clock.advance(60);
                whenShown<InactivityDialog>([&, window, reminder](InactivityDialog* inactive) {
                    reminderBelow = reminder->isVisible();
                    titleUnderReminder = window->windowTitle();
                    // The clock has gone 61 + 60 + 60 seconds from 10:00 and stands at 10:03:01,
                    // so the countdown is due and the end record says 10:03.
                    clock.advance(60);
                    inactive->onCountdownTimer();
                });
            });
            // 61 seconds pass the one-minute limit, and the next real tick opens the reminder
            // after this callback has returned.
            clock.advance(61);
        },
        true);
    EXPECT_TRUE(reminderBelow);
    EXPECT_EQ(titleUnderReminder, QStringLiteral("Верталь - Time 10:02"));
    EXPECT_EQ(lines(), (std::vector<std::string>{"1;202403121000;tester;;;", "2;202403121003;tester;;;"}));
}

TEST_F(App, TerminationSignalEndsLikeExitEvenWithADialogOpen)
{
    m_profile.writeNumber("Config", "InactiveTimeout", 1);
    bool dialogOpened = false;
    run(
        [&](Application& running) {
            // The signal is raised from within the dialog's own loop, so the end has to close that
            // dialog before the window.
            whenModalShown([&](QWidget* modal) {
                dialogOpened = qobject_cast<InactivityDialog*>(modal) != nullptr;
                std::raise(SIGTERM);
            });
            clock.advance(61);
            // The tick is called directly, as 61 seconds without input exceed the limit of one
            // minute.
            mainTick(*running.mainWindow());
        },
        true);
    EXPECT_TRUE(dialogOpened);
    EXPECT_TRUE(m_app->endRequested());
    EXPECT_EQ(lines(), (std::vector<std::string>{"1;202403121000;tester;;;", "2;202403121001;tester;;;"}));
    // The settings are saved on this way out as well, not only after an ordinary exit.
    EXPECT_TRUE(m_profile.has("Config", "Topmost"));
}

// An open editor with a change, and how each of them is made.
struct EditorCase
{
    const char* name;
    const char* action;
    // A plain function pointer, so the lambdas in the table cannot capture anything and reach the
    // controls through editor.
    void (*change)(QWidget* editor);
    // The file the change belongs to, and a line of the change as its side file holds it.
    const char* file;
    const char* changed;
    // The lists and the shortcuts hold the program busy, so no countdown starts under them.
    bool holdsBusy;
};

// Two tests take the project list as element 0, so it must stay first.
const EditorCase editorCases[] = {
    {"project list", "editProjectsAction",
     [](QWidget* editor) {
         control<QLineEdit>(editor, "textField")->setText("Gamma");
         control<QPushButton>(editor, "addButton")->click();
     },
     "projects.txt", "Gamma\r\n", true},
    {"task list", "editTasksAction",
     [](QWidget* editor) {
         control<QLineEdit>(editor, "textField")->setText("Review");
         control<QPushButton>(editor, "addButton")->click();
     },
     "tasks.txt", "Review\r\n", true},
    {"shortcuts", "editShortcutsAction",
     [](QWidget* editor) {
         control<PictureToggleButton>(editor, ShortcutsDialog::iconButtonName(3).constData())->click();
     },
     "Zelta.conf", "0img=3\n", true},
    {"protocol", "editProtocolAction",
     [](QWidget* editor) {
         auto* list = control<QTreeWidget>(editor, "list");
         // Deleting the first record leaves only the end record of 10:00, which is what the side
         // file is expected to hold.
         list->setCurrentItem(list->topLevelItem(0));
         control<QPushButton>(editor, "deleteButton")->click();
     },
     "proto.zlg", "2;202403111000;tester;;;\r\n", false},
};

const char* const earlierProtocol = "1;202403110900;tester;Alpha;Code;\r\n2;202403111000;tester;;;\r\n";

// The program's own editors, with the scripted prompter behind them.
class AppWithEditors : public App
{
protected:
    AppWithEditors()
    {
        writeBytes(proto(), earlierProtocol);
        // The records are from the day before, so with this switch on the start would ask about
        // editing the protocol and use up a scripted answer.
        m_profile.writeNumber("Config", "FirstLaunchProto", 0);
        // The lists are read-only without an install type, and their editors do not open at all.
        m_profile.setMachineValue("InstallType", "1");
    }

    // Runs the program with the real editors, opens editor, changes it and calls then from inside
    // the editor's loop. A run that does not end fails instead of waiting for the time-out.
    void runEditor(const EditorCase& editor, const std::function<void(Application&)>& then)
    {
        ApplicationParts parts = defaultParts();
        // Without these runners the program opens its own editor windows; the prompter behind them
        // remains the scripted one.
        parts.settingsDialogs = nullptr;
        parts.editorDialogs = nullptr;
        m_app = std::make_unique<Application>(parts);
        Application* running = m_app.get();
        // The captured references stay valid because this function does not return until runToEnd
        // has.
        QTimer::singleShot(0, running, [&, running] {
            MainWindow* window = running->mainWindow();
            ASSERT_NE(window, nullptr);
            // Registered before the action is triggered, since the editor's loop starts inside
            // that call.
            whenModalShown([&, running](QWidget* shown) {
                ASSERT_TRUE(qobject_cast<EditingDialog*>(shown)) << shown->metaObject()->className();
                editor.change(shown);
                // An unchanged editor would have nothing to save or keep aside, and the checks
                // after the run would mean nothing.
                ASSERT_TRUE(static_cast<EditingDialog*>(shown)->modified());
                then(*running);
            });
            action(*window, editor.action)->trigger();
        });
        QTimer::singleShot(5000, running, [running] {
            if (running->mainWindow() && !running->mainWindow()->exiting()) {
                ADD_FAILURE() << "the program did not end";
                // requestEnd ends without a question, so a prompt cannot stop the guard itself.
                running->requestEnd();
            }
        });
        EXPECT_EQ(runToEnd(*m_app), 0);
        EXPECT_EQ(m_app->mainWindow(), nullptr);
    }

    void removeSideFiles()
    {
        // Covers the side files of every editor in the table, so a leftover from one case is
        // neither reported at the next start nor shifts the next side file's name.
        for (const EditorCase& editor : editorCases) {
            for (const std::string& side : EditingDialog::sideFiles(m_dir.file(editor.file))) {
                std::remove(side.c_str());
            }
        }
    }

    std::string before(const char* file) { return readBytes(m_dir.file(file)); }
};

// However the program must end without asking, the end record carries the moment of the end, and
// an editor's unsaved change is neither applied nor lost: it waits in a side file, and the next
// start says where.
TEST_F(AppWithEditors, AnEndThatCannotAskWritesTheEndFirstAndKeepsEditorChangesAside)
{
    struct End
    {
        const char* name;
        std::function<void(Application&)> end;
        // The end record, five minutes after the start and whatever the end itself took.
        const char* record;
        bool countdown;
    };
    // The first two end at 10:05, when the callback acts. The countdown runs for its one minute
    // more, hence 10:06.
    const End ends[] = {
        {"SIGTERM", [](Application&) { std::raise(SIGTERM); }, "2;202403121005;tester;;;", false},
        {"log-out", [](Application& running) { running.requestEnd(); }, "2;202403121005;tester;;;", false},
        {"countdown",
         [this](Application& running) {
             // The handler must be in place before mainTick, which opens the countdown over the
             // editor.
             whenShown<InactivityDialog>([this](InactivityDialog* countdown) {
                 clock.advance(60);
                 countdown->onCountdownTimer();
             });
             mainTick(*running.mainWindow());
         },
         "2;202403121006;tester;;;", true},
    };
    const std::int64_t start = clock.now();
    for (const End& end : ends) {
        for (const EditorCase& editor : editorCases) {
            // Two ends with four editors and the countdown with the protocol editor alone make
            // nine combinations.
            if (end.countdown && editor.holdsBusy) {
                continue;
            }
            SCOPED_TRACE(std::string(end.name) + " / " + editor.name);
            writeBytes(proto(), earlierProtocol);
            removeSideFiles();
            m_profile.writeNumber("Config", "InactiveTimeout", end.countdown ? 1 : 0);
            m_profile.writeNumber("Config", "InactiveExitTimeout", end.countdown ? 1 : 0);
            const std::string side = m_dir.file(editor.file) + ".unsaved";
            const std::string original = before(editor.file);
            // The clock goes back to 10:00 for each combination, and the last input with it; five
            // minutes later the countdown's limit of one minute is well passed.
            clock.set(start);
            m_idle.lastInput = clock.tickCount();
            m_prompter.shown.clear();
            runEditor(editor, [&](Application& running) {
                clock.advance(5 * 60);
                end.end(running);
            });
            const std::vector<std::string> written = lines();
            ASSERT_GE(written.size(), 2u);
            // No task was chosen, so the start record is directly before the end record, whichever
            // editor was open.
            EXPECT_EQ(written[written.size() - 2], "1;202403121000;tester;;;");
            EXPECT_EQ(written.back(), end.record);
            EXPECT_TRUE(m_prompter.shown.empty());
            // The protocol has its start and end records added behind the records the editor had.
            EXPECT_EQ(before(editor.file).rfind(original, 0), 0u) << before(editor.file);
            if (std::string(editor.file) != "proto.zlg") {
                EXPECT_EQ(before(editor.file), original);
            }
            EXPECT_NE(readBytes(side).find(editor.changed), std::string::npos) << readBytes(side);
            if (std::string(editor.file) == "proto.zlg") {
                // The deleted record must be missing from the side file, while the check above
                // shows it is still in the protocol itself.
                EXPECT_EQ(readBytes(side).find("202403110900"), std::string::npos) << readBytes(side);
            }

            m_prompter.answer(PromptAnswer::Ok);
            // A second, ordinary run stands for the next start. Its one message must name the side
            // file; the records it adds vanish when the next round rewrites the protocol.
            run();
            ASSERT_EQ(m_prompter.shown.size(), 1u);
            EXPECT_NE(m_prompter.shown[0].text.find(side), std::string::npos) << m_prompter.shown[0].text;
        }
    }
}

// A later end that cannot ask keeps an earlier side file as it is and takes the next free name.
TEST_F(AppWithEditors, ALaterEndKeepsAnEarlierSideFile)
{
    const std::string earlier = m_dir.file("projects.txt.unsaved");
    writeBytes(earlier, "Alpha\r\nBeta\r\nEarlier\r\n");
    m_prompter.answer(PromptAnswer::Ok);
    // The single prompt is the report at the start about the earlier file; the end itself asks
    // nothing.
    runEditor(editorCases[0], [](Application& running) { running.requestEnd(); });
    ASSERT_EQ(m_prompter.shown.size(), 1u);
    EXPECT_NE(m_prompter.shown[0].text.find(earlier), std::string::npos) << m_prompter.shown[0].text;
    EXPECT_EQ(readBytes(earlier), "Alpha\r\nBeta\r\nEarlier\r\n");
    // The new name gets a 2 at its end, and the file holds the list as edited, Gamma included and
    // Earlier not.
    EXPECT_EQ(readBytes(earlier + "2"), "Alpha\r\nBeta\r\nGamma\r\n");
}

// "Выход" can still ask: the end record first, then the question; "Отмена" keeps the program
// working, with its window and a new start record for the task at hand.
TEST_F(AppWithEditors, ExitAsksAfterTheEndRecordAndCancelGoesOnWorking)
{
    struct Case
    {
        PromptAnswer answer;
        bool applied;
        bool working;
    };
    // Yes saves and ends, No drops the change and ends, Cancel saves nothing and keeps the program
    // going.
    const Case cases[] = {
        {PromptAnswer::Yes, true, false},
        {PromptAnswer::No, false, false},
        {PromptAnswer::Cancel, false, true},
    };
    const std::int64_t start = clock.now();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        writeBytes(proto(), "");
        writeBytes(m_dir.file("projects.txt"), "Alpha\r\nBeta\r\n");
        removeSideFiles();
        m_profile.writeString("Recent", "Proj0", "Alpha");
        clock.set(start);
        m_prompter.shown.clear();
        std::vector<std::string> whenAsked;
        bool windowAfter = false;
        std::vector<std::string> afterCancel;
        m_prompter.answer(c.answer);
        // Reads the protocol at the moment of the question, which proves that the end record is on
        // disk before the user answers.
        m_prompter.whileShown([&] { whenAsked = lines(); });
        runEditor(editorCases[0], [&](Application& running) {
            running.session().setCurrent("Alpha", "Code");
            clock.advance(5 * 60);
            action(*running.mainWindow(), "exitAction")->trigger();
            // The exit may be queued rather than run by the trigger, so pending calls are
            // delivered before the window's state is read.
            QCoreApplication::sendPostedEvents(running.mainWindow(), QEvent::MetaCall);
            windowAfter = !running.mainWindow()->exiting() && running.mainWindow()->isVisible();
            afterCancel = lines();
            if (!running.mainWindow()->exiting()) {
                // The answered editor is still open; the end that follows keeps it aside.
                clock.advance(60);
                // This end finds the changed editor still open and must not ask again, which is
                // why one prompt is expected and the side file exists after Cancel only.
                running.mainWindow()->exitProgram();
            }
        });
        // The hook refers to whenAsked, which is gone after this round, so it must be removed
        // before the next.
        m_prompter.whileShown({});
        ASSERT_EQ(m_prompter.shown.size(), 1u);
        EXPECT_EQ(m_prompter.shown[0].text, "Сохранить изменения?");
        ASSERT_FALSE(whenAsked.empty());
        EXPECT_EQ(whenAsked.back(), "2;202403121005;tester;;;");
        EXPECT_EQ(windowAfter, c.working);
        EXPECT_EQ(readBytes(m_dir.file("projects.txt")).find("Gamma") != std::string::npos, c.applied);
        EXPECT_EQ(fileExists(m_dir.file("projects.txt.unsaved")), c.working);
        std::vector<std::string> expected{"2;202403121005;tester;;;"};
        if (c.working) {
            // Cancel comes after the end at 10:05 was written, so work resumes with two new
            // records of the same minute: a plain start and one for the task at hand.
            EXPECT_EQ(afterCancel, (std::vector<std::string>{
                                       "1;202403121000;tester;;;", "1;202403121000;tester;Alpha;Code;",
                                       "2;202403121005;tester;;;", "1;202403121005;tester;;;",
                                       "1;202403121005;tester;Alpha;Code;"}));
            // The second end comes 60 seconds later and therefore carries 10:06.
            expected = {"2;202403121005;tester;;;", "1;202403121005;tester;;;",
                        "1;202403121005;tester;Alpha;Code;", "2;202403121006;tester;;;"};
        }
        const std::vector<std::string> written = lines();
        ASSERT_GE(written.size(), expected.size());
        // Only the tail is compared, one record for Yes and No and four for Cancel; the size check
        // before it keeps the iterator within the vector.
        EXPECT_EQ(std::vector<std::string>(written.end() - static_cast<std::ptrdiff_t>(expected.size()),
                                           written.end()),
                  expected);
    }
}

} // namespace

} // namespace zelta
