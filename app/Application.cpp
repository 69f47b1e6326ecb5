#include "app/Application.h"

#include "app/QtDialogRunner.h"
#include "app/ShowRequestServer.h"
#include "app/TerminationWatcher.h"
#include "app/TextMessageWindow.h"
#include "app/WindowModality.h"
#include "editor/EditProtocol.h"
#include "interaction/Prompter.h"
#include "interaction/qt/DesktopShell.h"
#include "interaction/qt/MessageBoxPrompter.h"
#include "interaction/qt/QtFileDialogs.h"
#include "mainwindow/IdleSource.h"
#include "mainwindow/MainWindow.h"
#include "platform/FreeMemory.h"
#include "platform/HelpLocation.h"
#include "platform/ProcessEnd.h"
#include "platform/ProtocolGuard.h"
#include "platform/UserProfile.h"
#include "platform/qt/QtProfile.h"
#include "protocol/ProtocolReader.h"
#include "resources/ResourceIds.h"
#include "ui/EditingDialog.h"
#include "ui/ResourceImages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <thread>

namespace zelta {

namespace {

// Marks on the windows the end of the run meets.
const char* const openAtEnd = "zeltaOpenAtEnd";
const char* const closedAtEnd = "zeltaClosedAtEnd";

// The running application, for the hook that runs while the process ends.
std::atomic<Application*> runningApplication{nullptr};
std::atomic<bool> editorsKeptAside{false};

template <class T, class Base> Base* partOrOwn(Base* given, std::unique_ptr<Base>& own, auto&&... args)
{
    if (given) {
        return given;
    }
    own = std::make_unique<T>(args...);
    return own.get();
}

} // namespace

Application::Application(const ApplicationParts& parts)
    : m_session(*this), m_settingsEditor(m_settings, m_lists, m_session, *this),
      m_choices(m_lists, m_settings, m_session), m_idle(*parts.idle), m_programPath(parts.programPath),
      m_profileFile(parts.profileFile),
      m_prompter(partOrOwn<MessageBoxPrompter>(parts.prompter, m_ownPrompter)), m_profile(parts.profile),
      m_fileDialogs(partOrOwn<QtFileDialogs>(parts.fileDialogs, m_ownFileDialogs)),
      m_settingsDialogs(parts.settingsDialogs ? parts.settingsDialogs : ownDialogs()),
      m_reportDialogs(parts.reportDialogs ? parts.reportDialogs : ownDialogs()),
      m_editorDialogs(parts.editorDialogs ? parts.editorDialogs : ownDialogs()),
      m_textView(partOrOwn<TextMessageWindow>(parts.textView, m_ownTextView)),
      m_shell(partOrOwn<DesktopShell>(parts.shell, m_ownShell))
{
    m_statusTimer.setTimerType(Qt::CoarseTimer);
    connect(&m_statusTimer, &QTimer::timeout, this, &Application::onStatusTimer);
    m_endSweep.setInterval(100);
    connect(&m_endSweep, &QTimer::timeout, this, &Application::onEndSweep);
}

Application::~Application()
{
    Application* self = this;
    runningApplication.compare_exchange_strong(self, nullptr);
}

QtDialogRunner* Application::ownDialogs()
{
    if (!m_ownDialogs) {
        m_ownDialogs = std::make_unique<QtDialogRunner>(*m_prompter, *m_fileDialogs, m_settings, m_choices,
                                                        m_shortcutIcons);
    }
    return m_ownDialogs.get();
}

Profile& Application::profile()
{
    if (!m_profile) {
        m_ownProfile = openUserProfile("Zelta");
        m_profile = m_ownProfile.get();
    }
    return *m_profile;
}

std::string Application::programPath() const
{
    if (!m_programPath.empty()) {
        return m_programPath;
    }
    return QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
}

void Application::showHelp()
{
    m_shell->open(helpPagePath(programPath()));
}

bool Application::start()
{
    QGuiApplication::setQuitOnLastWindowClosed(false);
    m_modality = std::make_unique<WindowModality>();
    QCoreApplication::instance()->installEventFilter(m_modality.get());
    m_terminationWatcher = std::make_unique<TerminationWatcher>();
    // Queued: a dialog that the end closes may ask a question, and no loop may run inside the
    // notifier's own handler.
    connect(m_terminationWatcher.get(), &TerminationWatcher::requested, this, &Application::requestEnd,
            Qt::QueuedConnection);
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::commitDataRequest, this, &Application::requestEnd);
    }
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &Application::onAboutToQuit);

    m_showServer = std::make_unique<ShowRequestServer>(startLockName);
    if (!m_startLock.acquire(startLockName)) {
        m_showServer->send();
        m_prompter->message("Программа уже запущена.\r\nВозможно, окно программы свернуто.",
                            PromptIcon::Error);
        m_exitCode = AlreadyRunning;
        return false;
    }
    m_showServer->listen();
    connect(m_showServer.get(), &ShowRequestServer::showRequested, this, &Application::onShowRequest,
            Qt::QueuedConnection);

    if (!m_idle.init()) {
        m_prompter->message("Не удалось инициализировать библиотеку (DLL) ZeltaIdleUI", PromptIcon::Warning);
        m_exitCode = IdleLibraryFailed;
        return false;
    }
    profile();
    if (!m_settingsEditor.load()) {
        m_idle.term();
        m_exitCode = SettingsRefused;
        return false;
    }
    m_settingsEditor.loadLists();
    m_session.setProtocolPath(m_settings.protocolPath);
    // The start lock is one per runtime folder; the protocol's own run lock is found however and
    // wherever another program on it was started.
    if (m_session.claimRun() == ProtocolGuard::Result::Running) {
        m_prompter->message("С протоколом " + m_settings.protocolPath + " уже работает другая программа.",
                            PromptIcon::Error);
        m_idle.term();
        m_exitCode = ProtocolInUse;
        return false;
    }
    if (m_profileFile.empty()) {
        if (const auto* stored = dynamic_cast<const QtProfile*>(m_profile)) {
            const QFileInfo file(QString::fromStdString(stored->location()));
            if (file.isAbsolute() && file.dir().exists()) {
                m_profileFile = stored->location();
            }
        }
    }
    if (m_ownDialogs) {
        m_ownDialogs->setProfileFile(m_profileFile);
    }

    bool lastBeforeToday = false;
    {
        ProtocolReader reader;
        checkProtocol(reader);
        lastBeforeToday = reader.lastRecordBeforeToday();
    }
    // The records are not needed until the editor or a report reads the file again.
    returnFreeMemory();
    reportSideFiles();
    m_session.start();
    m_working = true;
    runningApplication = this;
    setProcessEndHook(&Application::endAtProcessExit);
    offerProtocolEditor(lastBeforeToday);
    startStatusTimer();

    m_endRequested = m_endRequested || TerminationWatcher::pending();
    if (m_endRequested) {
        finishRun();
        return false;
    }
    m_mainWindow = std::make_unique<MainWindow>(*this);
    connect(m_mainWindow.get(), &MainWindow::exitStarted, this, &Application::startEndSweep);
    m_modality->setMainWindow(m_mainWindow.get());
    m_mainWindow->start();
    return true;
}

void Application::finishRun()
{
    if (m_ended) {
        return;
    }
    m_ended = true;
    m_statusTimer.stop();
    m_endSweep.stop();
    m_session.finish();
    clearProcessEndHook();
    m_working = false;
    m_idle.term();
    m_settingsEditor.save();
    m_mainWindow.reset();
    QCoreApplication::exit(m_exitCode);
}

void Application::onAboutToQuit()
{
    // Whatever made the loop return, the run ends properly.
    requestEnd();
    finishRun();
}

void Application::checkProtocol(ProtocolReader& reader)
{
    const std::string path = m_settings.protocolPath;
    // Held from the read to the rename. No other program runs on the protocol: this one holds its
    // run lock, and without that lock there is no guard either.
    ProtocolGuard guard;
    const bool guarded =
        guard.holdForRewrite(path, ProtocolGuard::RunningProgram::Allowed) == ProtocolGuard::Result::Held;
    std::string problems;
    if (!reader.read(path, problems)) {
        return;
    }
    if (!problems.empty()) {
        m_textView->show(
            "Ошибка при чтении протокола",
            "В связи с внештатным завершением программы, при чтении протокола обнаружены ошибки\r\n" +
                problems);
    }
    if (!reader.compact(ProtocolReader::OpenRun::Close, m_settings.userName)) {
        m_prompter->message("В связи с внештатным завершением программы, при чтении протокола обнаружены "
                            "ошибки.\r\nВозможно, Вам следует отредактировать протокол.",
                            PromptIcon::Error);
    }
    std::string errors;
    if (!guarded || !reader.write(path, errors)) {
        m_prompter->message("Не удалось сохранить сжатый протокол", PromptIcon::Warning);
    }
}

void Application::offerProtocolEditor(bool lastBeforeToday)
{
    if (!m_settings.firstLaunchProtocol || !lastBeforeToday) {
        return;
    }
    if (m_prompter->message("Запустить редактирование протокола?", PromptIcon::Question,
                            PromptButtons::YesNo) != PromptAnswer::Yes) {
        return;
    }
    std::string errors;
    editProtocol(*this, m_session.userName(), m_settings.protocolPath, errors);
    if (!errors.empty()) {
        m_prompter->message("Ошибки при сохранении протокола:\r\n" + errors, PromptIcon::Warning);
    }
}

void Application::startStatusTimer()
{
    const int seconds = m_settings.statusPeriodSeconds();
    if (seconds > 0) {
        m_statusTimer.start(static_cast<int>(std::min<long long>(seconds * 1000LL, INT_MAX)));
    }
}

void Application::onStatusTimer()
{
    if (m_busyCount > 0) {
        return;
    }
    m_statusTimer.stop();
    m_session.writeStatus();
    if (!m_statusTimer.isActive()) {
        startStatusTimer();
    }
}

void Application::restartStatusTimer()
{
    if (m_statusTimer.isActive()) {
        m_statusTimer.stop();
        startStatusTimer();
    }
}

void Application::onShowRequest()
{
    if (m_mainWindow && !m_mainWindow->exiting()) {
        m_mainWindow->restoreFromTray();
    }
}

void Application::requestEnd()
{
    if (m_endRequested || m_ended) {
        return;
    }
    m_endRequested = true;
    endWork(OpenEditors::KeepAside);
    if (m_mainWindow && !m_mainWindow->exiting()) {
        m_mainWindow->exitProgram();
    }
    startEndSweep();
}

void Application::startEndSweep()
{
    if (m_endSweep.isActive()) {
        return;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            window->setProperty(openAtEnd, true);
        }
    }
    closeOtherWindows();
    m_endSweep.start();
}

void Application::onEndSweep()
{
    closeOtherWindows();
    // Each open menu, message box and dialog runs a loop of its own inside this one; only once
    // they are all gone may the program's loop be left, or their callers would end under them.
    if (!otherWindowsOpen()) {
        finishRun();
    }
}

bool Application::otherWindowsOpen() const
{
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget()) {
        return true;
    }
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [this](const QWidget* window) {
        return window != m_mainWindow.get() && window->isVisible() && window->windowType() != Qt::ToolTip;
    });
}

void Application::closeOtherWindows()
{
    // Open menus, message boxes and dialogs each run their own loop; the run ends only once they
    // have returned. Closing one counts as its Cancel (or its only button). Each is closed from a
    // queued call, so a box that a closing dialog opens does not stop this sweep, and only once:
    // a question about unsaved changes that the closing itself raised waits for the user.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == m_mainWindow.get() || !window->isVisible() || !window->isWindow() ||
            window->windowType() == Qt::ToolTip || window->property(closedAtEnd).toBool()) {
            continue;
        }
        const auto* box = qobject_cast<QMessageBox*>(window);
        if (box && box->button(QMessageBox::No) && !window->property(openAtEnd).toBool()) {
            continue;
        }
        window->setProperty(closedAtEnd, true);
        QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
    }
}

bool Application::endWork(OpenEditors editors)
{
    if (!m_working) {
        return true;
    }
    m_session.finish();
    if (editors == OpenEditors::KeepAside) {
        keepEditorsAside(AsideEditors::Close);
        return true;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        QPointer<EditingDialog> editor = qobject_cast<EditingDialog*>(window);
        if (!editor || !editor->isVisible() || !editor->modified()) {
            continue;
        }
        editor->reject();
        if (editor && editor->isVisible()) {
            // "Отмена": the user stays, and the work goes on from here.
            m_session.resume();
            return false;
        }
    }
    return true;
}

void Application::keepEditorsAside(AsideEditors after)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* editor = qobject_cast<EditingDialog*>(window);
        if (!editor || !editor->isVisible() || !editor->modified()) {
            continue;
        }
        // An editor whose changes found no side file stays: the end's sweep closes it, and it asks.
        if (!editor->keepChangesAside().empty() && after == AsideEditors::Close) {
            editor->done(QDialog::Rejected);
        }
    }
}

void Application::reportSideFiles()
{
    std::string list;
    for (const std::string& file :
         {m_settings.projectsPath, m_settings.tasksPath, m_settings.protocolPath, m_profileFile}) {
        if (file.empty()) {
            continue;
        }
        for (const std::string& side : EditingDialog::sideFiles(file)) {
            list += "\r\n" + side;
        }
    }
    if (!list.empty()) {
        m_prompter->message("Изменения, не сохраненные при завершении программы, записаны в файлы:" + list +
                                "\r\nУдалите эти файлы, когда они больше не нужны.",
                            PromptIcon::Information);
    }
}

void Application::endAtProcessExit()
{
    Application* app = runningApplication.load();
    if (!app) {
        return;
    }
    // The process may be gone a moment from now: the end record before anything else.
    app->m_session.finishQuietly();
    if (QThread::currentThread() == app->thread()) {
        app->keepEditorsAside(AsideEditors::StayOpen);
        return;
    }
    // The editors belong to the main thread; it is asked to keep their changes and given a moment.
    QMetaObject::invokeMethod(
        app,
        [app] {
            app->keepEditorsAside(AsideEditors::StayOpen);
            editorsKeptAside = true;
        },
        Qt::QueuedConnection);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (!editorsKeptAside && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace zelta
