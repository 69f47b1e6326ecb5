/*
 * Runs the program from start to end inside InitInstance: single-instance lock, settings, protocol
 * check, session start, then the main window's Run() and the closing steps. The parts handed in
 * are borrowed, and the missing ones are built and owned here. A termination signal, the end of
 * the desktop session and aboutToQuit meet in RequestEnd, which makes the main window exit and
 * starts a repeated sweep over the other windows, so that their nested event loops can return.
 * Between start and end a timer writes status through the session unless busyCount holds it off.
 */
#include "app/TrackerApp.h"

#include "app/QtDialogRunner.h"
#include "app/ShowRequestServer.h"
#include "app/TerminationWatcher.h"
#include "app/TextMessageWindow.h"
#include "app/WindowModality.h"
#include "editor/EditProtocol.h"
#include "mainwnd/IdleSource.h"
#include "mainwnd/TrackerDlg.h"
#include "platform/FreeMemory.h"
#include "platform/HelpLocation.h"
#include "platform/Prompter.h"
#include "platform/ProtocolGuard.h"
#include "platform/UserProfile.h"
#include "platform/qt/DesktopShell.h"
#include "platform/qt/MessageBoxPrompter.h"
#include "platform/qt/QtFileDialogs.h"
#include "protocol/ProtoReader.h"
#include "resources/ResourceIds.h"
#include "ui/ResourceImages.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <climits>

namespace {

// Marks on the windows the end of the run meets.
const char* const OPEN_AT_END = "zeltaOpenAtEnd";
const char* const CLOSED_AT_END = "zeltaClosedAtEnd";

// A given part stays owned by the caller; otherwise a T is stored in own and a plain pointer to it
// returned. The class declares the own pointers before the plain ones, so they are already
// constructed when this assigns to them.
template <class T, class Base> Base* PartOrOwn(Base* given, std::unique_ptr<Base>& own, auto&&... args)
{
    if (given) {
        return given;
    }
    own = std::make_unique<T>(args...);
    return own.get();
}

} // namespace

// Members are initialised in the order the class declares them, not the order written here.
// prompter and fileDialogs must stay declared before the three dialog runners, because
// OwnDialogs() dereferences both. parts.idle is dereferenced without a check and must be set.
CTrackerApp::CTrackerApp(const CAppParts& parts)
    : settings(session, *this), session(*this), idle(*parts.idle), programPath(parts.programPath),
      prompter(PartOrOwn<CMessageBoxPrompter>(parts.prompter, ownPrompter)), profile(parts.profile),
      fileDialogs(PartOrOwn<CQtFileDialogs>(parts.fileDialogs, ownFileDialogs)),
      settingsDialogs(parts.settingsDialogs ? parts.settingsDialogs : OwnDialogs()),
      reportDialogs(parts.reportDialogs ? parts.reportDialogs : OwnDialogs()),
      editorDialogs(parts.editorDialogs ? parts.editorDialogs : OwnDialogs()),
      textView(PartOrOwn<CTextMessageWindow>(parts.textView, ownTextView)),
      shell(PartOrOwn<CDesktopShell>(parts.shell, ownShell))
{
    statusTimer.setTimerType(Qt::CoarseTimer);
    connect(&statusTimer, &QTimer::timeout, this, &CTrackerApp::OnStatusTimer);
    // Repeats so that windows opened after one pass are met by a later one.
    endSweep.setInterval(100);
    connect(&endSweep, &QTimer::timeout, this, &CTrackerApp::CloseOtherWindows);
}

// Defined here because the unique_ptr members need the complete types, which the header only
// forward-declares.
CTrackerApp::~CTrackerApp() = default;

// One runner serves the settings, report and editor roles, so whichever of them were left empty
// share the same object.
CQtDialogRunner* CTrackerApp::OwnDialogs()
{
    if (!ownDialogs) {
        ownDialogs = std::make_unique<CQtDialogRunner>(*prompter, *fileDialogs, settings);
    }
    return ownDialogs.get();
}

CProfile& CTrackerApp::Profile()
{
    if (!profile) {
        ownProfile = OpenUserProfile("Zelta");
        profile = ownProfile.get();
    }
    return *profile;
}

std::string CTrackerApp::ProgramPath() const
{
    if (!programPath.empty()) {
        return programPath;
    }
    return QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
}

// Gives null for an index out of range or an image that did not load. The pointer leads into this
// object's arrays, so it must not outlive the application object. Both arrays hold 20 entries,
// which SHORTCUT_ICON_COUNT must not exceed.
const CIconBitmap* CTrackerApp::GetIconBitmap(int index, bool colour) const
{
    if (index < 0 || index >= SHORTCUT_ICON_COUNT) {
        return nullptr;
    }
    const CIconBitmap& bitmap = (colour ? colourIcons : greyIcons)[static_cast<size_t>(index)];
    return bitmap.pixmap.isNull() ? nullptr : &bitmap;
}

void CTrackerApp::LoadIconBitmaps()
{
    for (int i = 0; i < SHORTCUT_ICON_COUNT; ++i) {
        colourIcons[static_cast<size_t>(i)].pixmap = ResourceBitmap(COLOUR_ICON_BITMAPS[i]);
        greyIcons[static_cast<size_t>(i)].pixmap = ResourceBitmap(GREY_ICON_BITMAPS[i]);
    }
}

void CTrackerApp::ShowHelp()
{
    shell->Open(HelpPagePath(ProgramPath()));
}

bool CTrackerApp::InitInstance()
{
    // The main window can be hidden in the tray, and closing the last visible dialog must not end
    // the program then.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    modality = std::make_unique<CWindowModality>();
    QCoreApplication::instance()->installEventFilter(modality.get());
    terminationWatcher = std::make_unique<CTerminationWatcher>();
    // Queued: a dialog that the end closes may ask a question, and no loop may run inside the
    // notifier's own handler.
    connect(terminationWatcher.get(), &CTerminationWatcher::requested, this, &CTrackerApp::RequestEnd,
            Qt::QueuedConnection);
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::commitDataRequest, this, &CTrackerApp::RequestEnd);
    }
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &CTrackerApp::RequestEnd);

    // Created before the lock is tried because both outcomes use it: a second copy sends a show
    // request through it and leaves, the first copy listens on it.
    showServer = std::make_unique<CShowRequestServer>(START_LOCK_NAME);
    if (!startLock.Acquire(START_LOCK_NAME)) {
        showServer->Send();
        prompter->Message("Программа уже запущена.\r\nВозможно, окно программы свернуто.", PromptIcon::Error);
        return false;
    }
    showServer->Listen();
    connect(showServer.get(), &CShowRequestServer::showRequested, this, &CTrackerApp::OnShowRequest,
            Qt::QueuedConnection);

    if (!idle.Init()) {
        prompter->Message("Не удалось инициализировать библиотеку (DLL) ZeltaIdleUI", PromptIcon::Warning);
        return false;
    }
    LoadIconBitmaps();
    // Called for its effect: the profile is open before the settings are loaded.
    Profile();
    if (!settings.LoadSettings()) {
        idle.Term();
        return false;
    }
    settings.LoadDictionaries();
    session.SetProtoPath(settings.GetProtoPath());

    // The reader lives in its own block so that its records are freed before ReturnFreeMemory();
    // only this flag is kept for the editor question.
    bool lastBeforeToday = false;
    {
        CProtoReader reader;
        CheckProtocol(reader);
        lastBeforeToday = reader.LastRecordBeforeToday();
    }
    // The records are not needed until the editor or a report reads the file again.
    ReturnFreeMemory();
    // Comes after the check, which may rewrite the protocol file.
    session.Start();
    OfferProtocolEditor(lastBeforeToday);
    StartStatusTimer();

    // A signal during start-up may still be waiting in the event queue, so the watcher's flag is
    // asked directly. The main window is then not created, but the session is still finished and
    // the settings saved.
    endRequested = endRequested || CTerminationWatcher::Pending();
    if (!endRequested) {
        mainWindow = std::make_unique<CTrackerDlg>(*this);
        connect(mainWindow.get(), &CTrackerDlg::exitStarted, this, &CTrackerApp::StartEndSweep);
        modality->SetMainWindow(mainWindow.get());
        mainWindow->Run();
    }

    // Both timers stop before the session finishes, so no status is written after its end even if
    // a later step runs an event loop.
    statusTimer.stop();
    endSweep.stop();
    session.Finish();
    idle.Term();
    settings.SaveSettings();
    mainWindow.reset();
    return false;
}

// Reads the protocol, compacts it and writes it back. If reading fails, it returns before anything
// is written, so the file stays as it was. A failed Compact() is only reported, and the write
// still follows.
void CTrackerApp::CheckProtocol(CProtoReader& reader)
{
    const std::string path = settings.GetProtoPath();
    // Held from the read to the rename; another program running on this protocol keeps it as it is.
    CProtocolGuard guard;
    const bool guarded = guard.HoldForRewrite(path, true) == CProtocolGuard::Result::Held;
    std::string problems;
    if (!reader.Read(path, problems)) {
        return;
    }
    if (!problems.empty()) {
        textView->Show(
            "Ошибка при чтении протокола",
            "В связи с внештатным завершением программы, при чтении протокола обнаружены ошибки\r\n" +
                problems);
    }
    if (!reader.Compact(true, settings.GetUser())) {
        prompter->Message("В связи с внештатным завершением программы, при чтении протокола обнаружены "
                          "ошибки.\r\nВозможно, Вам следует отредактировать протокол.",
                          PromptIcon::Error);
    }
    std::string errors;
    // Without the guard the write is not even tried; the user gets the same warning as for a
    // failed write.
    if (!guarded || !reader.Write(path, errors)) {
        prompter->Message("Не удалось сохранить сжатый протокол", PromptIcon::Warning);
    }
}

void CTrackerApp::OfferProtocolEditor(bool lastBeforeToday)
{
    if (!settings.firstLaunchProto || !lastBeforeToday) {
        return;
    }
    if (prompter->Message("Запустить редактирование протокола?", PromptIcon::Question,
                          PromptButtons::YesNo) != PromptAnswer::Yes) {
        return;
    }
    std::string errors;
    EditProtocol(*this, session.UserName(), settings.GetProtoPath(), errors);
    if (!errors.empty()) {
        prompter->Message("Ошибки при сохранении протокола:\r\n" + errors, PromptIcon::Warning);
    }
}

void CTrackerApp::StartStatusTimer()
{
    const int seconds = settings.StatusPeriodSeconds();
    if (seconds > 0) {
        // QTimer takes an int of milliseconds, so the product is formed in long long and capped. A
        // period of 300 s gives 300000 ms; 3000000 s would give 3000000000 ms and is cut to
        // 2147483647, about 24.8 days.
        statusTimer.start(static_cast<int>(std::min<long long>(seconds * 1000LL, INT_MAX)));
    }
}

void CTrackerApp::OnStatusTimer()
{
    // The timer keeps running, so a skipped status is tried again one full period later.
    if (busyCount > 0) {
        return;
    }
    // Stopped during the write so that an event loop run inside it cannot enter this handler
    // again. The new period counts from the end of the write.
    statusTimer.stop();
    session.WriteStatus();
    if (!statusTimer.isActive()) {
        StartStatusTimer();
    }
}

// Makes a changed period take effect at once. During a status write the timer is stopped and this
// does nothing, but OnStatusTimer then reads the new period when it starts the timer again.
void CTrackerApp::RestartStatusTimer()
{
    if (statusTimer.isActive()) {
        statusTimer.stop();
        StartStatusTimer();
    }
}

void CTrackerApp::OnShowRequest()
{
    // A request that comes before the window exists or while it is exiting is dropped.
    if (mainWindow && !mainWindow->Exiting()) {
        mainWindow->RestoreFromTray();
    }
}

// Several sources can report the same end, so only the first call acts. Before the main window
// exists, the sweep closes the start-up dialogs and InitInstance then finds endRequested set.
void CTrackerApp::RequestEnd()
{
    if (endRequested) {
        return;
    }
    endRequested = true;
    if (mainWindow && !mainWindow->Exiting()) {
        mainWindow->ExitProgram();
    }
    StartEndSweep();
}

void CTrackerApp::StartEndSweep()
{
    if (endSweep.isActive()) {
        return;
    }
    // Marks what was open when the end began. CloseOtherWindows uses the mark to tell an old
    // question from one raised by the closing itself.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            window->setProperty(OPEN_AT_END, true);
        }
    }
    CloseOtherWindows();
    endSweep.start();
}

void CTrackerApp::CloseOtherWindows()
{
    // Open menus, message boxes and dialogs each run their own loop; the run ends only once they
    // have returned. Closing one counts as its Cancel (or its only button). Each is closed from a
    // queued call, so a box that a closing dialog opens does not stop this sweep, and only once:
    // a question about unsaved changes that the closing itself raised waits for the user.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == mainWindow.get() || !window->isVisible() || !window->isWindow() ||
            window->windowType() == Qt::ToolTip || window->property(CLOSED_AT_END).toBool()) {
            continue;
        }
        // A box with a No button that appeared after the sweep began is left for the user; one
        // that was already open is closed like other windows.
        const auto* box = qobject_cast<QMessageBox*>(window);
        if (box && box->button(QMessageBox::No) && !window->property(OPEN_AT_END).toBool()) {
            continue;
        }
        // Marked before the queued close runs, so the next pass, 100 ms later, does not queue a
        // second one. If the window is destroyed first, Qt drops the call.
        window->setProperty(CLOSED_AT_END, true);
        QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
    }
}
