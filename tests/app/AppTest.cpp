#include "app/TrackerApp.h"
#include "mainwnd/InactiveDlg.h"
#include "mainwnd/TrackerDlg.h"
#include "mainwnd/WorkingDlg.h"
#include "platform/InstanceLock.h"
#include "platform/TextMessageView.h"
#include "protocol/ProtoReader.h"
#include "resources/ResourceIds.h"
#include "tests/mainwnd/FakeIdleSource.h"
#include "tests/mainwnd/RecordingShell.h"
#include "tests/mainwnd/WindowFixture.h"
#include "tests/support/MemoryProfile.h"
#include "tests/support/ScriptedDialogRunner.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempDir.h"
#include "tests/ui/QtEnvironment.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTest>

#include <csignal>
#include <sstream>

namespace {

class CRecordingTextView : public CTextMessageView
{
public:
    void Show(const std::string& caption, const std::string& text) override
    {
        shown.push_back({caption, text});
    }
    std::vector<std::pair<std::string, std::string>> shown;
};

// Hiding goes to the tray or, without one (as here), to the task bar.
bool ShownNormally(const QWidget* window)
{
    return window->isVisible() && !window->isMinimized();
}

// Runs action on the next modal window, which must be of class T, from inside its event loop.
template <class T> void WhenShown(std::function<void(T*)> action)
{
    WhenModalShown([action](QWidget* window) {
        auto* shown = qobject_cast<T*>(window);
        ASSERT_NE(shown, nullptr) << window->metaObject()->className() << " opened, not "
                                  << T::staticMetaObject.className();
        action(shown);
    });
}

const char* const ABNORMAL_END =
    "В связи с внештатным завершением программы, при чтении протокола обнаружены "
    "ошибки.\r\nВозможно, Вам следует отредактировать протокол.";

// The application with fakes around it, at 10:00 on 12 March 2024 by the fake clock.
class CApp : public testing::Test, protected CClockInstall
{
protected:
    CApp()
    {
        WriteBytes(dir.File("projects.txt"), "Alpha\r\nBeta\r\n");
        WriteBytes(dir.File("tasks.txt"), "Code\r\nTest\r\n");
        profile.WriteString("Paths", "Projects", dir.File("projects.txt"));
        profile.WriteString("Paths", "Tasks", dir.File("tasks.txt"));
        profile.WriteString("Paths", "Proto", Proto());
        profile.WriteString("Config", "UserName", "tester");
        for (const char* name :
             {"StatusTimeout", "NoTaskTimeout", "InactiveTimeout", "InactiveExitTimeout", "WorkingTimeout"}) {
            profile.WriteNumber("Config", name, 0);
        }
    }

    std::string Proto() const { return dir.File("proto.zlg"); }

    CAppParts Parts()
    {
        CAppParts parts;
        parts.idle = &idle;
        parts.prompter = &prompter;
        parts.profile = &profile;
        parts.settingsDialogs = &dialogs;
        parts.reportDialogs = &dialogs;
        parts.editorDialogs = &dialogs;
        parts.textView = &textView;
        parts.shell = &shell;
        parts.programPath = dir.File("Zelta");
        return parts;
    }

    // Runs the program; inWindow runs once the main window is up, and then the window is ended as
    // "Выход" ends it, unless inWindow ended it already or endItself is set.
    void Run(const std::function<void(CTrackerApp&)>& inWindow = {}, bool endItself = false)
    {
        app = std::make_unique<CTrackerApp>(Parts());
        CTrackerApp* running = app.get();
        QTimer::singleShot(0, running, [running, inWindow, endItself] {
            if (!running->MainWindow()) {
                return;
            }
            if (inWindow) {
                inWindow(*running);
            }
            if (!endItself && !running->MainWindow()->Exiting()) {
                running->MainWindow()->ExitProgram();
            }
        });
        QTimer::singleShot(5000, running, [running] {
            if (running->MainWindow() && !running->MainWindow()->Exiting()) {
                ADD_FAILURE() << "the program did not end";
                running->MainWindow()->ExitProgram();
            }
        });
        EXPECT_FALSE(app->InitInstance());
    }

    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        std::istringstream in(ReadBytes(Proto()));
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            lines.push_back(line);
        }
        return lines;
    }

    CTempDir dir;
    CScriptedPrompter prompter;
    CMemoryProfile profile;
    CScriptedDialogRunner dialogs;
    CFakeIdleSource idle;
    CRecordingShell shell;
    CRecordingTextView textView;
    std::unique_ptr<CTrackerApp> app;
};

TEST_F(CApp, FirstStartWithoutProtocolWritesTheStartRecordAndEndsWithTheExitRecord)
{
    std::vector<std::string> whileRunning;
    Run([&](CTrackerApp& running) {
        whileRunning = Lines();
        EXPECT_TRUE(running.MainWindow()->isVisible());
        running.MainWindow()->TopmostAction()->trigger();
        QCoreApplication::sendPostedEvents(running.MainWindow(), QEvent::MetaCall);
    });
    EXPECT_EQ(whileRunning, (std::vector<std::string>{"1;202403121000;tester;;;"}));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"1;202403121000;tester;;;", "2;202403121000;tester;;;"}));
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_TRUE(textView.shown.empty());
    EXPECT_EQ(idle.inits, 1);
    EXPECT_EQ(idle.terms, 1);
    EXPECT_EQ(std::get<std::int32_t>(profile.values.at({"Config", "Topmost"})), 1);
    EXPECT_TRUE(profile.Has("Dialog", "x"));
    EXPECT_EQ(app->MainWindow(), nullptr);
}

TEST_F(CApp, AProtocolEndingInAStatusRecordIsClosedAtThatTime)
{
    WriteBytes(Proto(), "1;202403111700;tester;Alpha;Code;\r\n3;202403111715;tester;Alpha;Code;\r\n");
    prompter.Answer(PromptAnswer::Ok);
    Run();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, ABNORMAL_END);
    EXPECT_EQ(prompter.shown[0].icon, PromptIcon::Error);
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"1;202403111700;tester;Alpha;Code;", "2;202403111715;tester;;;",
                                        "1;202403121000;tester;;;", "2;202403121000;tester;;;"}));
}

TEST_F(CApp, RefusedLinesAreShownAndKeptAside)
{
    WriteBytes(Proto(), "1;202403111700;tester;Alpha;Code;\r\nnonsense\r\n2;202403111800;tester;;;\r\n");
    Run();
    ASSERT_EQ(textView.shown.size(), 1u);
    EXPECT_EQ(textView.shown[0].first, "Ошибка при чтении протокола");
    EXPECT_EQ(
        textView.shown[0].second.rfind(
            "В связи с внештатным завершением программы, при чтении протокола обнаружены ошибки\r\n", 0),
        0u);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_NE(ReadBytes(CProtoReader::RejectedPath(Proto())).find("nonsense"), std::string::npos);
    EXPECT_EQ(Lines().size(), 4u);
}

TEST_F(CApp, ASecondCopyLeavesTheFirstAndTheProtocolAloneAndShowsItsWindow)
{
    WriteBytes(Proto(), "1;202403111700;tester;Alpha;Code;\r\n2;202403111800;tester;;;\r\n");
    CScriptedPrompter secondPrompter;
    CFakeIdleSource secondIdle;
    std::string before;
    Run([&](CTrackerApp& first) {
        first.MainWindow()->HideToTray();
        ASSERT_FALSE(ShownNormally(first.MainWindow()));
        before = ReadBytes(Proto());
        CAppParts parts = Parts();
        parts.prompter = &secondPrompter;
        parts.idle = &secondIdle;
        secondPrompter.Answer(PromptAnswer::Ok);
        CTrackerApp second(parts);
        EXPECT_FALSE(second.InitInstance());
        ASSERT_EQ(secondPrompter.shown.size(), 1u);
        EXPECT_EQ(secondPrompter.shown[0].text,
                  "Программа уже запущена.\r\nВозможно, окно программы свернуто.");
        EXPECT_EQ(secondPrompter.shown[0].icon, PromptIcon::Error);
        EXPECT_EQ(secondIdle.inits, 0);
        EXPECT_EQ(ReadBytes(Proto()), before);
        EXPECT_TRUE(QTest::qWaitFor([&] { return ShownNormally(first.MainWindow()); }, 3000));
        EXPECT_FALSE(first.MainWindow()->Exiting());
    });
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(Lines().size(), 4u);
}

TEST_F(CApp, ShowSocketTakesOnlyTheShowRequest)
{
    Run([&](CTrackerApp& running) {
        running.MainWindow()->HideToTray();
        QLocalSocket socket;
        socket.connectToServer(QString::fromStdString(CInstanceLock::LockPath(CTrackerApp::START_LOCK_NAME))
                                   .replace(QStringLiteral(".lock"), QStringLiteral(".socket")));
        ASSERT_TRUE(socket.waitForConnected(1000));
        const QFileInfo info(socket.fullServerName());
        EXPECT_EQ(info.permissions() &
                      (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                  QFile::Permissions());
        socket.write("exit\n");
        socket.waitForBytesWritten(1000);
        EXPECT_TRUE(QTest::qWaitFor([&] { return socket.state() == QLocalSocket::UnconnectedState; }, 3000));
        EXPECT_FALSE(ShownNormally(running.MainWindow()));
        EXPECT_FALSE(running.MainWindow()->Exiting());
    });
}

TEST_F(CApp, StatusRecordsFollowTheTimeout)
{
    for (int minutes : {0, 15}) {
        SCOPED_TRACE(minutes);
        std::filesystem::remove(Proto());
        profile.WriteNumber("Config", "StatusTimeout", minutes);
        Run([&](CTrackerApp& running) {
            EXPECT_EQ(running.StatusTimer().isActive(), minutes > 0);
            if (minutes == 0) {
                return;
            }
            EXPECT_EQ(running.StatusTimer().interval(), 15 * 60 * 1000);
            running.Session().SetCurrent("Alpha", "Code");
            clock.Advance(15 * 60);
            running.BusyCount() = 1; // a dialog is open: the mark waits
            running.OnStatusTimer();
            running.BusyCount() = 0;
            EXPECT_EQ(Lines().size(), 2u);
            running.OnStatusTimer();
            EXPECT_TRUE(running.StatusTimer().isActive());
        });
        if (minutes == 0) {
            EXPECT_EQ(Lines().size(), 2u);
        } else {
            EXPECT_EQ(Lines(), (std::vector<std::string>{
                                   "1;202403121000;tester;;;", "1;202403121000;tester;Alpha;Code;",
                                   "3;202403121015;tester;Alpha;Code;", "2;202403121015;tester;;;"}));
        }
    }
}

TEST_F(CApp, TheEditorIsOfferedOnlyWhenTheLastRecordIsFromAnEarlierDay)
{
    profile.WriteNumber("Config", "FirstLaunchProto", 1);
    const struct
    {
        const char* protocol;
        bool asked;
    } cases[] = {{"1;202403111700;tester;Alpha;Code;\r\n2;202403111800;tester;;;\r\n", true},
                 {"1;202403120800;tester;Alpha;Code;\r\n2;202403120900;tester;;;\r\n", false}};
    for (const auto& c : cases) {
        prompter.shown.clear();
        WriteBytes(Proto(), c.protocol);
        prompter.Answer(PromptAnswer::No);
        Run();
        const bool asked =
            !prompter.shown.empty() && prompter.shown[0].text == "Запустить редактирование протокола?";
        EXPECT_EQ(asked, c.asked) << c.protocol;
        if (!c.asked) {
            prompter.shown.clear();
            prompter = CScriptedPrompter();
        }
    }
}

TEST_F(CApp, WithoutTheIdleLibraryNothingIsWritten)
{
    idle.initResult = false;
    prompter.Answer(PromptAnswer::Ok);
    Run();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "Не удалось инициализировать библиотеку (DLL) ZeltaIdleUI");
    EXPECT_EQ(prompter.shown[0].icon, PromptIcon::Warning);
    EXPECT_FALSE(std::filesystem::exists(Proto()));
}

TEST_F(CApp, AbandonedFirstRunConfigurationEndsWithoutARecord)
{
    profile.values.erase({"Config", "UserName"});
    dialogs.settingsSteps.push_back([](CConfDlgData&) { return false; });
    Run();
    EXPECT_EQ(dialogs.settingsShown.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(Proto()));
    EXPECT_EQ(idle.terms, 1);
}

TEST_F(CApp, IconBitmapsByIndex)
{
    Run([&](CTrackerApp& running) {
        EXPECT_EQ(running.GetIconBitmap(20, true), nullptr);
        EXPECT_EQ(running.GetIconBitmap(-1, false), nullptr);
        ASSERT_NE(running.GetIconBitmap(0, true), nullptr);
        EXPECT_EQ(running.GetIconBitmap(0, true)->pixmap.size(), QSize(16, 16));
        EXPECT_NE(running.GetIconBitmap(19, false), running.GetIconBitmap(19, true));
    });
}

// The user walks away from a reminder: the main timer keeps ticking under it, the inactivity dialog
// opens over it and its countdown ends the work at the minute it is due.
TEST_F(CApp, AReminderLeftOpenKeepsTheClockAndTheAutomaticEnd)
{
    profile.WriteNumber("Config", "NoTaskTimeout", 1);
    profile.WriteNumber("Config", "InactiveTimeout", 2);
    profile.WriteNumber("Config", "InactiveExitTimeout", 1);
    idle.lastInput = clock.TickCount();
    QString titleUnderReminder;
    bool reminderBelow = false;
    Run(
        [&](CTrackerApp& running) {
            CTrackerDlg* window = running.MainWindow();
            // Real ticks in quick succession; the time itself is the fake clock's.
            window->MainTimer().setInterval(10);
            WhenShown<CWorkingDlg>([&, window](CWorkingDlg* reminder) {
                clock.Advance(60);
                WhenShown<CInactiveDlg>([&, window, reminder](CInactiveDlg* inactive) {
                    reminderBelow = reminder->isVisible();
                    titleUnderReminder = window->windowTitle();
                    clock.Advance(60);
                    inactive->OnTimer();
                });
            });
            clock.Advance(61);
        },
        true);
    EXPECT_TRUE(reminderBelow);
    EXPECT_EQ(titleUnderReminder, QStringLiteral("Верталь - Time 10:02"));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"1;202403121000;tester;;;", "2;202403121003;tester;;;"}));
}

TEST_F(CApp, TerminationSignalEndsLikeExitEvenWithADialogOpen)
{
    profile.WriteNumber("Config", "InactiveTimeout", 1);
    bool dialogOpened = false;
    Run(
        [&](CTrackerApp& running) {
            WhenModalShown([&](QWidget* modal) {
                dialogOpened = qobject_cast<CInactiveDlg*>(modal) != nullptr;
                std::raise(SIGTERM);
            });
            clock.Advance(61);
            running.MainWindow()->OnTimer(TIMER_MAIN);
        },
        true);
    EXPECT_TRUE(dialogOpened);
    EXPECT_TRUE(app->EndRequested());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"1;202403121000;tester;;;", "2;202403121001;tester;;;"}));
    EXPECT_TRUE(profile.Has("Config", "Topmost"));
}

} // namespace
