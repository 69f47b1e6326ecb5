/*
 * Builds the main window from a dialog template, lays it out and runs it in its own event loop
 * until done() ends it. The constructor finds the controls and connects them; run() then calls
 * onInitDialog, which fills the combos, arranges the controls and starts both timers. A choice in
 * a combo goes through onProjectChanged or onTaskChanged, which hand it to the tracking session
 * and the recent lists. The status line and the shortcut check marks are derived from the session,
 * so setCurrent must come before updateShortcutChecks.
 */
#include "mainwnd/MainWindow.h"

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
#include "ui/AnimatedButton.h"
#include "ui/ColorLabel.h"
#include "ui/DialogBuilder.h"
#include "ui/HeaderButton.h"
#include "ui/PictureToggleButton.h"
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

std::string trimmed(const std::string& text)
{
    return std::string(trimLine(text));
}

// Reads the stored bytes of the entry rather than the widget's QString, so the result can be
// compared directly with the session's std::string texts.
std::string shownText(QComboBox* combo)
{
    return ComboListControl::entryBytes(*combo, combo->currentIndex());
}

} // namespace

MainWindow::MainWindow(MainWindowHost& host, QWidget* parent)
    : SkinnedDialog(parent), m_host(host), m_settings(host.settings()), m_session(host.session()),
      m_idle(host.idle()), m_bigIcon(resourceIcon(IDI_MAIN_LARGE)), m_lastActionTime(appClock().now())
{
    // The tracker mostly sits unfocused beside the user's work; its tips must show all the same.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    DialogBuilder::build(this, IDD_MAIN, [this](const ControlTemplate& control, QWidget* parent) {
        return createControl(control.id, parent);
    });
    m_projectCombo = takeControl<QComboBox>(this, IDC_MAIN_PROJECT, "projectCombo");
    m_taskCombo = takeControl<QComboBox>(this, IDC_MAIN_TASK, "taskCombo");
    // The control ids of the shortcut buttons must be consecutive, and the count must not exceed
    // the array's 7. Slots count from 0 but object names from 1: slot 0 is "shortcutButton1".
    for (int i = 0; i < IDC_MAIN_SHORTCUT_COUNT; ++i) {
        const QByteArray name = "shortcutButton" + QByteArray::number(i + 1);
        m_shortcutButtons[static_cast<size_t>(i)] =
            takeControl<PictureToggleButton>(this, IDC_MAIN_SHORTCUT_1 + i, name.constData());
    }
    m_menuButton = takeControl<PictureToggleButton>(this, IDC_MAIN_MENU_BUTTON, "menuButton");
    m_webButton = takeControl<AnimatedButton>(this, IDC_MAIN_WEB, "webButton");
    m_statusLabel = takeControl<ColorLabel>(this, IDC_MAIN_STATUS, "statusLabel");
    m_captionLabel = takeControl<ColorLabel>(this, IDC_MAIN_CAPTION, "captionLabel");
    m_minimizeButton = takeControl<HeaderButton>(this, IDC_MAIN_HIDE, "minimizeButton");
    m_closeButton = takeControl<HeaderButton>(this, IDC_MAIN_CLOSE, "closeButton");
    m_taskCaption = takeControl<QLabel>(this, IDC_MAIN_TASK_CAPTION, "taskCaption");
    createActions();

    // Enter and Escape never act in this window, not even through a focused button.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        // Both flags must go: a focused QPushButton takes Enter as a click if either is set, and
        // autoDefault starts on inside a dialog. With them off, the key travels on to
        // keyPressEvent, which swallows it.
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    // activated comes from the user's choice, not from setCurrentIndex, so the handlers can change
    // the combos themselves without being called again.
    connect(m_projectCombo, &QComboBox::activated, this, [this] { onProjectChanged(); });
    connect(m_taskCombo, &QComboBox::activated, this, [this] { onTaskChanged(); });
    for (int i = 0; i < IDC_MAIN_SHORTCUT_COUNT; ++i) {
        connect(m_shortcutButtons[static_cast<size_t>(i)], &QPushButton::clicked, this,
                [this, i] { applyShortcut(i, true); });
    }
    connect(m_menuButton, &QPushButton::clicked, this, [this] { onMenuButton(); });
    connect(m_webButton, &QPushButton::clicked, this, [this] { onWebButton(); });
    connect(m_closeButton, &QPushButton::clicked, this, [this] { onCloseButton(); });
    connect(m_minimizeButton, &QPushButton::clicked, this, [this] { hideToTray(); });

    // The intervals are set here, but the timers start at the end of onInitDialog, so no tick
    // meets a half-prepared window.
    m_animationTimer.setInterval(100);
    m_mainTimer.setInterval(1000);
    connect(&m_animationTimer, &QTimer::timeout, this, [this] { onTimer(TIMER_ANIMATION); });
    connect(&m_mainTimer, &QTimer::timeout, this, [this] { onTimer(TIMER_MAIN); });
    connect(&m_trayIcon, &QSystemTrayIcon::activated, this, &MainWindow::onTrayActivated);
    m_trayMenuDelay.setSingleShot(true);
    connect(&m_trayMenuDelay, &QTimer::timeout, this, &MainWindow::popUpTrayMenu);
}

MainWindow::~MainWindow() = default;

// Supplies the widgets that need special construction while the template is being built. Null
// means that this window makes none for the id; the combos and picture buttons take that way and
// are still found by takeControl afterwards.
QWidget* MainWindow::createControl(int id, QWidget* parent)
{
    switch (id) {
    case IDC_MAIN_CAPTION:
    case IDC_MAIN_STATUS:
        return new ColorLabel(parent);
    case IDC_MAIN_HIDE:
        return new HeaderButton(false, parent);
    case IDC_MAIN_CLOSE:
        return new HeaderButton(true, parent);
    case IDC_MAIN_WEB: {
        std::array<int, AnimatedButton::FRAME_COUNT> frames{};
        // The copy runs to the end of the source table, so WEB_FRAME_BITMAPS must not hold more
        // than FRAME_COUNT entries.
        std::copy(std::begin(WEB_FRAME_BITMAPS), std::end(WEB_FRAME_BITMAPS), frames.begin());
        return new AnimatedButton(frames, WEB_FRAME_TRANSPARENT, parent);
    }
    default:
        return nullptr;
    }
}

int MainWindow::run()
{
    onInitDialog();
    show();
    // An event loop of our own rather than exec(): a dialog's exec() ends when the dialog is
    // hidden, and this window hides to the tray for hours.
    QEventLoop loop;
    m_runLoop = &loop;
    // Start-up may already have ended the program. exit() has no effect on a loop that is not yet
    // running, so entering it now would wait for an end that has already happened.
    if (!m_exiting) {
        loop.exec(QEventLoop::DialogExec);
    }
    // The loop is a local object; a later done() must not find a pointer to it.
    m_runLoop = nullptr;
    return result();
}

void MainWindow::onInitDialog()
{
    ComboListControl projects(*m_projectCombo);
    ComboListControl tasks(*m_taskCombo);
    m_settings.fillProjectCombo(projects, true, true);
    m_settings.fillTaskCombo(tasks, true, true);

    m_smallIcon = resourceIcon(IDI_MAIN_SMALL);
    // The small sizes are added to a copy, which leaves m_bigIcon with its own sizes.
    QIcon windowIcon = m_bigIcon;
    for (const QSize& size : m_smallIcon.availableSizes()) {
        windowIcon.addPixmap(m_smallIcon.pixmap(size));
    }
    setWindowIcon(windowIcon);

    refreshShortcutButtons();
    for (PictureToggleButton* button : m_shortcutButtons) {
        // The filter lets eventFilter write a shortcut's tip at the moment it is requested.
        button->installEventFilter(this);
    }
    const std::pair<QWidget*, const char*> tips[] = {
        {m_projectCombo, "Текущий проект"},    {m_taskCombo, "Текущая задача"},
        {m_webButton, "Открыть Web-сайт"},     {m_closeButton, "Выход"},
        {m_minimizeButton, "Свернуть в трэй"}, {m_menuButton, "Меню"},
    };
    for (const auto& [control, tip] : tips) {
        control->setToolTip(QString::fromUtf8(tip));
    }
    m_menuButton->setBitmaps(resourceBitmap(IDB_MENU_HOT), resourceBitmap(IDB_MENU_NORMAL));
    m_captionLabel->setBackColour(CAPTION_COLOUR, true);
    m_captionLabel->setTextColour(CAPTION_TEXT_COLOUR, true);
    arrangeControls();
    applyTopmost();
    addTrayIcon();
    updateTitle();
    m_lastActionTime = appClock().now();
    m_animationTimer.start();
    m_mainTimer.start();
}

void MainWindow::arrangeControls()
{
    // The negative start values stand for "no position": if the profile leaves them unchanged, the
    // window is not moved. Both coordinates must be 0 or more, so a stored pair such as (-5, 200)
    // is ignored too.
    std::int32_t x = -10000;
    std::int32_t y = -10000;
    m_host.profile().readNumber("Dialog", "x", x);
    m_host.profile().readNumber("Dialog", "y", y);
    if (x >= 0 && y >= 0) {
        move(fromScreenPixels(QPoint(x, y)));
    }

    m_webButton->fitToBitmap();
    int w = width();
    int h = height();
    const int margin = m_taskCaption->x();
    // A copy of the geometry after fitToBitmap. The button moves further down, but from then on
    // only the copy's x, width and height are used, and the move leaves those unchanged.
    QRect web = m_webButton->geometry();
    bool resized = false;
    // Widens the window until the web button has the same margin on the right as the task caption
    // has on the left. With x 300, width 100 and margin 10, a width of 380 becomes 410.
    if (w < web.x() + web.width() + margin) {
        w = web.x() + web.width() + margin;
        resized = true;
    }
    const int webBottom = web.y() + web.height();
    if (m_menuButton->y() < webBottom + 5) {
        // Pushes the bottom row down to exactly 5 pixels below the web button and grows the window
        // by the same amount. With webBottom 110 and the menu button at 100, d is 15 and the
        // button lands at 115.
        const int d = webBottom - m_menuButton->y() + 5;
        h += d;
        m_menuButton->move(m_menuButton->x(), m_menuButton->y() + d);
        for (PictureToggleButton* button : m_shortcutButtons) {
            button->move(button->x(), button->y() + d);
        }
        resized = true;
    }
    if (resized) {
        setFixedSize(w, h);
    }

    // The header is laid out in squares of one band. For a label 20 high and a window 400 wide,
    // band is 25: the close button starts at 375, the minimize button at 350, and the caption runs
    // from 12 to 325, one band short of the buttons. The height is stored before updateShape is
    // called below.
    const int band = m_captionLabel->height() + 5;
    m_captionBandHeight = band;
    m_closeButton->setGeometry(w - band, 2, band - 3, band - 3);
    m_minimizeButton->setGeometry(w - 2 * band, 2, band - 3, band - 3);
    m_captionLabel->setGeometry(band / 2, 2, w - 3 * band - band / 2, band - 3);

    m_menuButton->setGeometry(web.x(), m_menuButton->y(), web.width(), m_menuButton->height());

    const int projectTop = m_projectCombo->y();
    const int taskBottom = m_taskCombo->y() + m_taskCombo->height();
    // Centres the web button on the span of both combos. With the span from 40 to 100 and a button
    // 50 high, its top is 40 + 30 - 25 = 45.
    m_webButton->move(web.x(), projectTop + (taskBottom - projectTop) / 2 - web.height() / 2);

    // Divides the width from the margin to the task combo's right edge among the 7 buttons. The
    // position stays fractional and each edge is rounded by itself, so neighbours meet without
    // gaps and the error does not add up: 300 pixels from 10 give edges 10, 53, 96, 139, 181, 224,
    // 267, 310.
    const double step = (m_taskCombo->x() + m_taskCombo->width() - margin) / 7.0;
    double pos = margin;
    for (PictureToggleButton* button : m_shortcutButtons) {
        const int left = static_cast<int>(std::lround(pos));
        const int right = static_cast<int>(std::lround(pos + step));
        button->setGeometry(left, button->y(), right - left, button->height());
        pos += step;
    }
    updateShape();
}

void MainWindow::addShapeParts(QRegion& region)
{
    for (PictureToggleButton* button : m_shortcutButtons) {
        // The button pointers are null until the constructor has taken the controls, so an earlier
        // call adds nothing. getBottomBandHeight returns 0 in that state for the same reason.
        if (button) {
            region += button->geometry();
        }
    }
    if (m_menuButton) {
        region += m_menuButton->geometry();
    }
}

int MainWindow::getBottomBandHeight()
{
    return m_menuButton ? m_menuButton->height() : 0;
}

void MainWindow::updateTitle()
{
    const QString title = QStringLiteral("Верталь - Time ") + displayText(displayTime(appClock().now()));
    // Title and caption change together, and only when the displayed time differs, so frequent
    // calls do not redraw them needlessly.
    if (windowTitle() != title) {
        setWindowTitle(title);
        m_captionLabel->setText(title);
        m_captionLabel->setBold(true, true);
    }
    const std::string status = buildStatusLine();
    if (status != m_statusText) {
        setStatusText(status);
    }
}

void MainWindow::setStatusText(const std::string& text)
{
    // Keeps the unconverted bytes, because updateTitle compares them with the next status line to
    // see whether the label needs setting.
    m_statusText = text;
    m_statusLabel->setText(displayText(text));
    m_statusLabel->setBold(true, true);
}

std::string MainWindow::buildStatusLine() const
{
    // A project without a task still counts as nothing chosen; the elapsed time is shown in both
    // cases.
    if (!m_session.projectText(false).empty() && !m_session.taskText(false).empty()) {
        return "Время работы с текущей задачей: " + m_session.elapsedText();
    }
    return "ЗАДАЧА НЕ ВЫБРАНА (" + m_session.elapsedText() + ")";
}

void MainWindow::onProjectChanged()
{
    m_lastActionTime = appClock().now();
    std::string project = trimmed(shownText(m_projectCombo));
    if (project.empty()) {
        m_projectCombo->setCurrentIndex(-1);
    }
    // A new project starts without a task, in the combo as in the session, so the two stay in
    // agreement.
    m_taskCombo->setCurrentIndex(-1);
    m_session.setCurrent(project, std::string());
    // The blank entry is no choice to remember: an empty recent entry would end the stored list.
    if (!project.empty()) {
        m_settings.addRecentProject(project);
    }
    ComboListControl projects(*m_projectCombo);
    m_settings.fillProjectCombo(projects, true, true);
    // The task is now empty and no shortcut matches an empty task, so this takes away any check
    // mark.
    updateShortcutChecks();
}

void MainWindow::onTaskChanged()
{
    m_lastActionTime = appClock().now();
    const std::string project = shownText(m_projectCombo);
    const std::string task = trimmed(shownText(m_taskCombo));
    if (task.empty()) {
        m_taskCombo->setCurrentIndex(-1);
    }
    m_session.setCurrent(project, task);
    updateShortcutChecks();
    if (!task.empty()) {
        // The task joins the recent list before the combo is refilled, so the refill can take it
        // into account. The text was copied out of the combo at the top, so the refill cannot
        // disturb it.
        m_settings.addRecentTask(task);
    }
    ComboListControl tasks(*m_taskCombo);
    m_settings.fillTaskCombo(tasks, true, true);
}

// Drops the project along with the task, then removes the check marks. The recent lists and the
// combos' entries stay as they are.
void MainWindow::onClearTask()
{
    m_lastActionTime = appClock().now();
    m_projectCombo->setCurrentIndex(-1);
    m_taskCombo->setCurrentIndex(-1);
    m_session.setCurrent(std::string(), std::string());
    updateShortcutChecks();
}

void MainWindow::refillAfterSettings()
{
    ComboListControl projects(*m_projectCombo);
    ComboListControl tasks(*m_taskCombo);
    m_settings.fillProjectCombo(projects, false, true);
    m_settings.fillTaskCombo(tasks, false, true);
    // A difference after the refill means the session's choice is no longer what the combos show,
    // so it is handled like a choice by the user. Even if only the task differs, onProjectChanged
    // runs first and passes an empty task to the session.
    if (shownText(m_projectCombo) != m_session.projectText(false) ||
        shownText(m_taskCombo) != m_session.taskText(false)) {
        onProjectChanged();
        onTaskChanged();
    }
}

QString MainWindow::shortcutTip(int slot) const
{
    return cutText(shortcutDisplay(m_settings, slot), 79);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A shortcut's tooltip follows its shortcut and the dictionaries, so it is made when asked for.
    if (event->type() == QEvent::ToolTip) {
        const auto button = std::find(m_shortcutButtons.begin(), m_shortcutButtons.end(), watched);
        if (button != m_shortcutButtons.end()) {
            (*button)->setToolTip(shortcutTip(static_cast<int>(button - m_shortcutButtons.begin())));
        }
    }
    // The event is passed on, not consumed: the button must still handle it to show the tip just
    // set.
    return SkinnedDialog::eventFilter(watched, event);
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Accepted and kept from the base class, since QDialog would turn Escape into reject() and
        // Enter into a click on a default button.
        event->accept();
        return;
    default:
        SkinnedDialog::keyPressEvent(event);
    }
}

// QDialog's own accept and reject would hide the window and set a result. Left empty, they make
// done() the way to end the dialog.
void MainWindow::accept() {}

void MainWindow::reject() {}

void MainWindow::done(int result)
{
    // Stores the result that run() returns. The loop must be ended separately because it is not
    // the dialog's own, and outside run() there is none.
    QDialog::done(result);
    if (m_runLoop) {
        m_runLoop->exit(result);
    }
}
