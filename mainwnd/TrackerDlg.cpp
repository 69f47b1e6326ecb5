/*
 * Sets up and runs the main window and keeps the combo boxes, the session and the status line in
 * step. The constructor builds the controls and connects them, then Run calls OnInitDialog to
 * fill, arrange and start everything before it waits in its own event loop. A pick in a combo box
 * goes through OnProjectChanged or OnTaskChanged, which update the session first and then the
 * recent names and the lists. The run ends through done, which leaves the loop that runLoop points
 * to.
 */
#include "mainwnd/TrackerDlg.h"

#include "mainwnd/MainWindowHost.h"
#include "mainwnd/NameDisplay.h"
#include "platform/Clock.h"
#include "platform/Profile.h"
#include "platform/qt/ComboListControl.h"
#include "platform/qt/DisplayText.h"
#include "protocol/LineFormat.h"
#include "protocol/TimeText.h"
#include "protocol/TrackingSession.h"
#include "resources/ResourceIds.h"
#include "settings/Settings.h"
#include "ui/ColorLabel.h"
#include "ui/DialogBuilder.h"
#include "ui/HeaderButton.h"
#include "ui/OwnerDrawButton.h"
#include "ui/RGBButton.h"
#include "ui/ResourceImages.h"
#include "ui/ScreenPixels.h"

#include <QComboBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr QColor CAPTION_COLOUR{0xAA, 0x00, 0x66};
constexpr QColor CAPTION_TEXT_COLOUR{0xFF, 0xFF, 0xFF};

std::string Trimmed(const std::string& text)
{
    return std::string(TrimLine(text));
}

// Gives the entry's bytes, not its display text, so the result can be compared with the names the
// session holds.
std::string ShownText(QComboBox* combo)
{
    return CComboListControl::EntryBytes(*combo, combo->currentIndex());
}

} // namespace

// The settings, session and idle source are references obtained from the host, so the host must
// outlive the window.
CTrackerDlg::CTrackerDlg(CMainWindowHost& host, QWidget* parent)
    : CRGBDialog(parent), host(host), settings(host.Settings()), session(host.Session()), idle(host.Idle()),
      bigIcon(ResourceIcon(IDI_MAIN_LARGE)), lastActionTime(AppClock().Now())
{
    // The tracker mostly sits unfocused beside the user's work; its tips must show all the same.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    // CreateControl is called back while the constructor is still running, before the control
    // pointers below are set, so it must not use them.
    CDialogBuilder::Build(this, IDD_MAIN, [this](const CControlTemplate& control, QWidget* parent) {
        return CreateControl(control.id, parent);
    });
    projectCombo = TakeControl<QComboBox>(this, IDC_MAIN_PROJECT, "projectCombo");
    taskCombo = TakeControl<QComboBox>(this, IDC_MAIN_TASK, "taskCombo");
    // The shortcut buttons need consecutive control numbers, and their count must not exceed the
    // seven places of shortcutButtons. Object names count from 1: slot 0 is "shortcutButton1".
    for (int i = 0; i < IDC_MAIN_SHORTCUT_COUNT; ++i) {
        const QByteArray name = "shortcutButton" + QByteArray::number(i + 1);
        shortcutButtons[static_cast<size_t>(i)] =
            TakeControl<CRGBButton>(this, IDC_MAIN_SHORTCUT_1 + i, name.constData());
    }
    menuButton = TakeControl<CRGBButton>(this, IDC_MAIN_MENU_BUTTON, "menuButton");
    webButton = TakeControl<COwnerDrawButton>(this, IDC_MAIN_WEB, "webButton");
    statusLabel = TakeControl<CColorLabel>(this, IDC_MAIN_STATUS, "statusLabel");
    captionLabel = TakeControl<CColorLabel>(this, IDC_MAIN_CAPTION, "captionLabel");
    minimizeButton = TakeControl<CHeaderButton>(this, IDC_MAIN_HIDE, "minimizeButton");
    closeButton = TakeControl<CHeaderButton>(this, IDC_MAIN_CLOSE, "closeButton");
    taskCaption = TakeControl<QLabel>(this, IDC_MAIN_TASK_CAPTION, "taskCaption");
    CreateActions();

    // Enter and Escape never act in this window, not even through a focused button.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    // The activated signal is sent for the user's picks only, so the handlers can refill the boxes
    // and reset their index without being called again.
    connect(projectCombo, &QComboBox::activated, this, [this] { OnProjectChanged(); });
    connect(taskCombo, &QComboBox::activated, this, [this] { OnTaskChanged(); });
    for (int i = 0; i < IDC_MAIN_SHORTCUT_COUNT; ++i) {
        connect(shortcutButtons[static_cast<size_t>(i)], &QPushButton::clicked, this,
                [this, i] { ApplyShortcut(i, true); });
    }
    connect(menuButton, &QPushButton::clicked, this, [this] { OnMenuButton(); });
    connect(webButton, &QPushButton::clicked, this, [this] { OnWebButton(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { OnCloseButton(); });
    connect(minimizeButton, &QPushButton::clicked, this, [this] { HideToTray(); });

    // Both intervals are in milliseconds, ten animation steps to one main tick. The timers are
    // only prepared here; OnInitDialog starts them.
    animationTimer.setInterval(100);
    mainTimer.setInterval(1000);
    connect(&animationTimer, &QTimer::timeout, this, [this] { OnTimer(TIMER_ANIMATION); });
    connect(&mainTimer, &QTimer::timeout, this, [this] { OnTimer(TIMER_MAIN); });
    connect(&trayIcon, &QSystemTrayIcon::activated, this, &CTrackerDlg::OnTrayActivated);
    // Single shot, because each left click on the tray icon starts the delay afresh and may open
    // the menu only once.
    trayMenuDelay.setSingleShot(true);
    connect(&trayMenuDelay, &QTimer::timeout, this, &CTrackerDlg::PopUpTrayMenu);
}

// Defined here, where QMenu is a complete type: the header only declares it, and the unique_ptr
// that owns the tray menu has to be able to delete it.
CTrackerDlg::~CTrackerDlg() = default;

// Makes the controls that need a class of their own. For the rest, such as the combo boxes,
// nullptr leaves the creation to the builder.
QWidget* CTrackerDlg::CreateControl(int id, QWidget* parent)
{
    switch (id) {
    case IDC_MAIN_CAPTION:
    case IDC_MAIN_STATUS:
        return new CColorLabel(parent);
    case IDC_MAIN_HIDE:
        return new CHeaderButton(false, parent);
    case IDC_MAIN_CLOSE:
        return new CHeaderButton(true, parent);
    case IDC_MAIN_WEB: {
        std::array<int, COwnerDrawButton::FRAME_COUNT> frames{};
        // The copy does not check the target's size, so WEB_FRAME_BITMAPS may hold at most
        // FRAME_COUNT entries; with fewer, the remaining frames stay 0.
        std::copy(std::begin(WEB_FRAME_BITMAPS), std::end(WEB_FRAME_BITMAPS), frames.begin());
        return new COwnerDrawButton(frames, WEB_FRAME_TRANSPARENT, parent);
    }
    default:
        return nullptr;
    }
}

int CTrackerDlg::Run()
{
    OnInitDialog();
    show();
    // An event loop of our own rather than exec(): a dialog's exec() ends when the dialog is
    // hidden, and this window hides to the tray for hours.
    QEventLoop loop;
    runLoop = &loop;
    // If the program was ended during start-up, done found no loop to leave, and a loop entered
    // now would have nothing left to end it.
    if (!exiting) {
        loop.exec(QEventLoop::DialogExec);
    }
    // The loop is a local object, so the pointer is cleared before it goes; a later done then only
    // closes the dialog.
    runLoop = nullptr;
    return result();
}

void CTrackerDlg::OnInitDialog()
{
    CComboListControl projects(*projectCombo);
    CComboListControl tasks(*taskCombo);
    settings.FillProjectCombo(projects, true, true);
    settings.FillTaskCombo(tasks, true, true);

    smallIcon = ResourceIcon(IDI_MAIN_SMALL);
    // The small sizes are added to a copy, so bigIcon keeps its own pictures, while smallIcon
    // stays separate for the tray icon.
    QIcon windowIcon = bigIcon;
    for (const QSize& size : smallIcon.availableSizes()) {
        windowIcon.addPixmap(smallIcon.pixmap(size));
    }
    setWindowIcon(windowIcon);

    RefreshShortcutButtons();
    for (CRGBButton* button : shortcutButtons) {
        // The filter lets this window see the button's tooltip request before the button does.
        button->installEventFilter(this);
    }
    const std::pair<QWidget*, const char*> tips[] = {
        {projectCombo, "Текущий проект"},    {taskCombo, "Текущая задача"},
        {webButton, "Открыть Web-сайт"},     {closeButton, "Выход"},
        {minimizeButton, "Свернуть в трэй"}, {menuButton, "Меню"},
    };
    for (const auto& [control, tip] : tips) {
        control->setToolTip(QString::fromUtf8(tip));
    }
    menuButton->SetBitmaps(ResourceBitmap(IDB_MENU_HOT), ResourceBitmap(IDB_MENU_NORMAL));
    captionLabel->SetBackColour(CAPTION_COLOUR, true);
    captionLabel->SetTextColour(CAPTION_TEXT_COLOUR, true);
    ArrangeControls();
    ApplyTopmost();
    AddTrayIcon();
    UpdateTitle();
    // Start-up counts as an action, so the time since construction is not taken for idleness. The
    // timers start last, when the controls, the tray icon and the title are in place.
    lastActionTime = AppClock().Now();
    animationTimer.start();
    mainTimer.start();
}

// Restores the saved position and fits the layout around the web button, whose size follows its
// picture. The order matters: the window may grow first, and the header buttons, the caption and
// finally the shape are derived from the resulting width and positions.
void CTrackerDlg::ArrangeControls()
{
    // The window moves only if both coordinates end up non-negative, so these start values stand
    // for "no stored position".
    std::int32_t x = -10000;
    std::int32_t y = -10000;
    host.Profile().ReadNumber("Dialog", "x", x);
    host.Profile().ReadNumber("Dialog", "y", y);
    if (x >= 0 && y >= 0) {
        move(FromScreenPixels(QPoint(x, y)));
    }

    webButton->FitToBitmap();
    int w = width();
    int h = height();
    const int margin = taskCaption->x();
    QRect web = webButton->geometry();
    bool resized = false;
    if (w < web.x() + web.width() + margin) {
        w = web.x() + web.width() + margin;
        resized = true;
    }
    const int webBottom = web.y() + web.height();
    // Keeps 5 pixels between the web button and the row below. With webBottom 100 and the menu
    // button at 90, d is 15: the menu and shortcut buttons move down to make room and the window
    // grows by the same 15.
    if (menuButton->y() < webBottom + 5) {
        const int d = webBottom - menuButton->y() + 5;
        h += d;
        menuButton->move(menuButton->x(), menuButton->y() + d);
        for (CRGBButton* button : shortcutButtons) {
            button->move(button->x(), button->y() + d);
        }
        resized = true;
    }
    if (resized) {
        setFixedSize(w, h);
    }

    // The band is the unit of the header. A caption 15 high gives 20: the close button starts at w
    // - 20, the minimise button at w - 40, both 17 square, and the caption runs from 10 to w - 60.
    const int band = captionLabel->height() + 5;
    captionBandHeight = band;
    closeButton->setGeometry(w - band, 2, band - 3, band - 3);
    minimizeButton->setGeometry(w - 2 * band, 2, band - 3, band - 3);
    captionLabel->setGeometry(band / 2, 2, w - 3 * band - band / 2, band - 3);

    menuButton->setGeometry(web.x(), menuButton->y(), web.width(), menuButton->height());

    const int projectTop = projectCombo->y();
    const int taskBottom = taskCombo->y() + taskCombo->height();
    // Centres the web button on the two combo boxes: with top 50, bottom 110 and a button height
    // of 40 it goes to 50 + 30 - 20 = 60.
    webButton->move(web.x(), projectTop + (taskBottom - projectTop) / 2 - web.height() / 2);

    const double step = (taskCombo->x() + taskCombo->width() - margin) / 7.0;
    double pos = margin;
    for (CRGBButton* button : shortcutButtons) {
        // Only the edges are rounded while pos keeps its fraction, so neighbours share an edge and
        // no error adds up. With margin 7 and a right edge of 300 the step is 41.86: the first
        // button spans 7 to 49, the second 49 to 91.
        const int left = static_cast<int>(std::lround(pos));
        const int right = static_cast<int>(std::lround(pos + step));
        button->setGeometry(left, button->y(), right - left, button->height());
        pos += step;
    }
    UpdateShape();
}

// Adds the rectangles of the lower buttons to the window's shape. The null tests allow a call
// before the constructor has taken the controls.
void CTrackerDlg::AddShapeParts(QRegion& region)
{
    for (CRGBButton* button : shortcutButtons) {
        if (button) {
            region += button->geometry();
        }
    }
    if (menuButton) {
        region += menuButton->geometry();
    }
}

int CTrackerDlg::GetBottomBandHeight()
{
    return menuButton ? menuButton->height() : 0;
}

void CTrackerDlg::UpdateTitle()
{
    const QString title = QStringLiteral("Верталь - Time ") + DisplayText(DisplayTime(AppClock().Now()));
    // The label is touched only when the text differs, so frequent calls do not set the same text
    // again. The status line below works the same way, with statusText holding the last text
    // before decoding.
    if (windowTitle() != title) {
        setWindowTitle(title);
        captionLabel->setText(title);
        captionLabel->SetBold(true, true);
    }
    const std::string status = BuildStatusLine();
    if (status != statusText) {
        SetStatusText(status);
    }
}

void CTrackerDlg::SetStatusText(const std::string& text)
{
    statusText = text;
    statusLabel->setText(DisplayText(text));
    statusLabel->SetBold(true, true);
}

std::string CTrackerDlg::BuildStatusLine() const
{
    // Time counts as work on a task only when both names are set; a project alone still reads as
    // no task chosen.
    if (!session.ProjectText(false).empty() && !session.TaskText(false).empty()) {
        return "Время работы с текущей задачей: " + session.ElapsedText();
    }
    return "ЗАДАЧА НЕ ВЫБРАНА (" + session.ElapsedText() + ")";
}

void CTrackerDlg::OnProjectChanged()
{
    lastActionTime = AppClock().Now();
    std::string project = Trimmed(ShownText(projectCombo));
    if (project.empty()) {
        projectCombo->setCurrentIndex(-1);
    }
    taskCombo->setCurrentIndex(-1);
    // A new project always drops the task: after picking "A" the session holds "A" and an empty
    // task, and the status line asks for a task until one is picked.
    session.SetCurrent(project, std::string());
    // The blank entry is no choice to remember: an empty recent entry would end the stored list.
    if (!project.empty()) {
        settings.AddRecentProject(project);
    }
    CComboListControl projects(*projectCombo);
    // Refilled after the recent entry is stored, so the list is built with the new entry known.
    settings.FillProjectCombo(projects, true, true);
    UpdateShortcutChecks();
}

void CTrackerDlg::OnTaskChanged()
{
    lastActionTime = AppClock().Now();
    // The project is read from its box again, because SetCurrent takes both names together.
    const std::string project = ShownText(projectCombo);
    const std::string task = Trimmed(ShownText(taskCombo));
    if (task.empty()) {
        taskCombo->setCurrentIndex(-1);
    }
    session.SetCurrent(project, task);
    UpdateShortcutChecks();
    if (!task.empty()) {
        settings.AddRecentTask(task);
    }
    CComboListControl tasks(*taskCombo);
    settings.FillTaskCombo(tasks, true, true);
}

// Clears both boxes and the session together. The recent names are left alone, since nothing was
// chosen.
void CTrackerDlg::OnClearTask()
{
    lastActionTime = AppClock().Now();
    projectCombo->setCurrentIndex(-1);
    taskCombo->setCurrentIndex(-1);
    session.SetCurrent(std::string(), std::string());
    UpdateShortcutChecks();
}

void CTrackerDlg::RefillAfterSettings()
{
    CComboListControl projects(*projectCombo);
    CComboListControl tasks(*taskCombo);
    settings.FillProjectCombo(projects, false, true);
    settings.FillTaskCombo(tasks, false, true);
    // As long as both boxes still show the session's names, the session is not touched. A
    // difference, for example a current name that is gone from the list, is passed on through the
    // handlers for a user's pick.
    if (ShownText(projectCombo) != session.ProjectText(false) ||
        ShownText(taskCombo) != session.TaskText(false)) {
        OnProjectChanged();
        OnTaskChanged();
    }
}

QString CTrackerDlg::ShortcutTip(int slot) const
{
    return CutText(ShortcutDisplay(settings, slot), 79);
}

bool CTrackerDlg::eventFilter(QObject* watched, QEvent* event)
{
    // A shortcut's tooltip follows its shortcut and the dictionaries, so it is made when asked for.
    if (event->type() == QEvent::ToolTip) {
        const auto button = std::find(shortcutButtons.begin(), shortcutButtons.end(), watched);
        if (button != shortcutButtons.end()) {
            (*button)->setToolTip(ShortcutTip(static_cast<int>(button - shortcutButtons.begin())));
        }
    }
    // The event is passed on, not consumed: the button still has to handle it to show the tip that
    // was just set.
    return CRGBDialog::eventFilter(watched, event);
}

void CTrackerDlg::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept();
        return;
    default:
        CRGBDialog::keyPressEvent(event);
    }
}

// QDialog would close the window through accept and reject. Empty bodies keep it open, and
// ExitProgram calls done directly instead.
void CTrackerDlg::accept() {}

void CTrackerDlg::reject() {}

void CTrackerDlg::done(int result)
{
    // Stores the result that Run returns and hides the window; only then is the loop told to end.
    // Before Run enters its loop there is none to leave.
    QDialog::done(result);
    if (runLoop) {
        runLoop->exit(result);
    }
}
