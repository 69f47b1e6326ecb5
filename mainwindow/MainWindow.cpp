/*
 * Builds and drives the tracker's main window. The constructor creates the controls and connects
 * their signals; start then fills the lists, arranges, places and shows the window and starts both
 * timers. A choice in either combo box goes to the tracking session, is remembered as recent
 * unless blank, and leads to a refill of that box. The handlers read entries through
 * ComboListControl, so they work with the stored bytes and not with the text on screen.
 */
#include "mainwindow/MainWindow.h"

#include "interaction/qt/ComboListControl.h"
#include "mainwindow/MainWindowHost.h"
#include "mainwindow/NameDisplay.h"
#include "platform/Clock.h"
#include "platform/Profile.h"
#include "platform/qt/DisplayText.h"
#include "protocol/LineFormat.h"
#include "protocol/TimeText.h"
#include "protocol/TrackingSession.h"
#include "resources/ResourceIds.h"
#include "settings/ListStore.h"
#include "settings/Settings.h"
#include "ui/AnimatedButton.h"
#include "ui/ColorLabel.h"
#include "ui/ElidingComboBox.h"
#include "ui/HeaderButton.h"
#include "ui/PictureToggleButton.h"
#include "ui/ResourceImages.h"
#include "ui/ScreenPixels.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace zelta {

namespace {

constexpr QColor captionTextColour{0xFF, 0xFF, 0xFF};

std::string trimmed(const std::string& text)
{
    return std::string(trimLine(text));
}

// Gives an empty string when nothing is selected, as entryBytes accepts the index -1.
std::string shownText(QComboBox* combo)
{
    return ComboListControl::entryBytes(*combo, combo->currentIndex());
}

// The window's measures follow its font: across in quarters of the average Latin letter, down in
// eighths of the line, so that the arrangement keeps its proportions with any desktop font.
class FontGrid
{
public:
    explicit FontGrid(const QFont& font)
    {
        const QFontMetrics metrics(font);
        // The sample has 52 letters, so dividing by 26 gives twice the average width, and adding 1
        // before halving rounds it: 364 pixels give (14 + 1) / 2 = 7.
        const int letters =
            metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        m_across = qMax(1, (letters / 26 + 1) / 2);
        m_down = qMax(1, metrics.height());
    }
    // Adding half the divisor rounds to the nearest pixel: with m_across at 7, x(99) is (693 + 2)
    // / 4 = 173.
    int x(int quarters) const { return (quarters * m_across + 2) / 4; }
    // The same rounding in eighths: with m_down at 15, y(13) is (195 + 4) / 8 = 24.
    int y(int eighths) const { return (eighths * m_down + 4) / 8; }
    QRect rect(int left, int top, int width, int height) const
    {
        return QRect(x(left), y(top), x(width), y(height));
    }

private:
    int m_across;
    int m_down;
};

QLabel* addCaption(QWidget* parent, const char* name, const char* text)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

// Returns the pointer with its own type, so that a widget can be created and named within a member
// initialiser or an assignment.
template <class T> T* named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

// m_choices is built from m_settings and m_session, so those two members must be initialised
// before it. The timers are only set up here; start sets the animation and main timers going.
MainWindow::MainWindow(MainWindowHost& host, QWidget* parent)
    : SkinnedWindow(parent), m_host(host), m_settings(host.settings()),
      m_settingsEditor(host.settingsEditor()), m_session(host.session()),
      m_choices(host.lists(), m_settings, m_session), m_idle(host.idle()),
      m_trayIcon(named(new QSystemTrayIcon(this), "trayIcon")),
      m_trayMenuDelay(named(new QTimer(this), "trayMenuDelay")), m_bigIcon(resourceIcon(IDI_MAIN_LARGE)),
      m_animationTimer(named(new QTimer(this), "animationTimer")),
      m_mainTimer(named(new QTimer(this), "mainTimer")), m_lastActionTime(appClock().now())
{
    // The tracker mostly sits unfocused beside the user's work; its tips must show all the same.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setWindowTitle(QStringLiteral("Верталь-Time"));
    createControls();
    createActions();

    // Qt emits activated only for a choice made by the user, not for setCurrentIndex. The handlers
    // can therefore change the selection themselves without being called again.
    connect(m_projectCombo, &QComboBox::activated, this, &MainWindow::onProjectChanged);
    connect(m_taskCombo, &QComboBox::activated, this, &MainWindow::onTaskChanged);
    for (int i = 0; i < shortcutCount; ++i) {
        // Each lambda holds its own copy of i, which is the slot number the button stands for.
        connect(m_shortcutButtons[static_cast<size_t>(i)], &QPushButton::clicked, this,
                [this, i] { applyShortcut(i, ShortcutSource::Button); });
    }
    connect(m_menuButton, &QPushButton::clicked, this, &MainWindow::onMenuButton);
    connect(m_webButton, &QPushButton::clicked, this, &MainWindow::onWebButton);
    connect(m_closeButton, &QPushButton::clicked, this, &MainWindow::onCloseButton);
    connect(m_minimizeButton, &QPushButton::clicked, this, &MainWindow::hideToTray);

    m_animationTimer->setInterval(100);
    m_mainTimer->setInterval(1000);
    connect(m_animationTimer, &QTimer::timeout, this, &MainWindow::onAnimationTimer);
    connect(m_mainTimer, &QTimer::timeout, this, &MainWindow::onMainTimer);
    connect(m_trayIcon, &QSystemTrayIcon::activated, this, &MainWindow::onTrayActivated);
    m_trayMenuDelay->setSingleShot(true);
    connect(m_trayMenuDelay, &QTimer::timeout, this, &MainWindow::popUpTrayMenu);
}

MainWindow::~MainWindow() = default;

void MainWindow::createControls()
{
    m_captionLabel = named(new ColorLabel(this), "captionLabel");
    m_minimizeButton = named(new HeaderButton(HeaderButton::Role::Minimize, this), "minimizeButton");
    m_closeButton = named(new HeaderButton(HeaderButton::Role::Close, this), "closeButton");
    m_statusLabel = named(new ColorLabel(this), "statusLabel");
    for (ColorLabel* label : {m_captionLabel, m_statusLabel}) {
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
    }
    m_projectCaption = addCaption(this, "projectCaption", "ПРОЕКТ");
    m_projectCombo = named(new ElidingComboBox(this), "projectCombo");
    m_taskCaption = addCaption(this, "taskCaption", "ЗАДАЧА");
    m_taskCombo = named(new ElidingComboBox(this), "taskCombo");
    std::array<int, AnimatedButton::frameCount> frames{};
    // The copy has no bounds check of its own: webFrameBitmaps must not hold more than frameCount
    // entries, and if it holds fewer the rest stay 0.
    std::copy(std::begin(webFrameBitmaps), std::end(webFrameBitmaps), frames.begin());
    m_webButton = named(new AnimatedButton(frames, webFrameTransparent, this), "webButton");
    for (int i = 0; i < shortcutCount; ++i) {
        // Object names count from one and slots from zero, so slot 0 is shortcutButton1. The name
        // is copied by setObjectName, so this temporary array need not outlive the pass.
        const QByteArray name = "shortcutButton" + QByteArray::number(i + 1);
        m_shortcutButtons[static_cast<size_t>(i)] = named(new PictureToggleButton(this), name.constData());
    }
    m_menuButton = named(new PictureToggleButton(this), "menuButton");
}

// To be called once after construction, since arrangeControls installs the window's layout and a
// widget takes only one. Showing comes last, so the window appears filled and in its place.
void MainWindow::start()
{
    refillLists();

    m_smallIcon = resourceIcon(IDI_MAIN_SMALL);
    QIcon windowIcon = m_bigIcon;
    // Adds the small icon's sizes to a copy of the large one, leaving m_bigIcon as it was, so that
    // the desktop can pick the size it needs.
    for (const QSize& size : m_smallIcon.availableSizes()) {
        windowIcon.addPixmap(m_smallIcon.pixmap(size));
    }
    setWindowIcon(windowIcon);

    refreshShortcutButtons();
    for (PictureToggleButton* button : m_shortcutButtons) {
        // Routes the button's events through eventFilter, which supplies the tooltip; that is why
        // the shortcut buttons are absent from the table of fixed tips below.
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
    m_captionLabel->setBackColour(darkColour);
    m_captionLabel->setTextColour(captionTextColour);
    // The arrangement has to come before the position, because centring the window uses its final
    // size.
    arrangeControls();
    restorePosition();
    applyTopmost();
    addTrayIcon();
    updateTitle();
    m_lastActionTime = appClock().now();
    m_animationTimer->start();
    m_mainTimer->start();
    show();
}

void MainWindow::refillLists()
{
    // The adapters only borrow the combo boxes, so they can be made on the stack for a single
    // refill.
    ComboListControl projects(*m_projectCombo);
    ComboListControl tasks(*m_taskCombo);
    m_choices.fillProjectCombo(projects, ComboSelection::Current, RecentEntries::Shown);
    m_choices.fillTaskCombo(tasks, ComboSelection::Current, RecentEntries::Shown);
}

void MainWindow::restorePosition()
{
    std::int32_t x = -10000;
    std::int32_t y = -10000;
    m_host.profile().readNumber("Dialog", "x", x);
    m_host.profile().readNumber("Dialog", "y", y);
    // A stored position is used only if both coordinates are zero or more; the starting value of
    // -10000 in either one leads to centring.
    if (x >= 0 && y >= 0) {
        move(fromScreenPixels(QPoint(x, y)));
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The first start: the middle of the screen, where a dialog would have opened.
        move(screen->availableGeometry().center() - rect().center());
    }
}

// The arrangement: the caption band with its two buttons, the status line, the two lists with
// their captions and the web button beside them, and along the bottom the shortcut buttons under
// the lists and the Menu button under the web button, hanging below the window's body. The font
// grid gives the measures; the layouts place the controls by them.
void MainWindow::arrangeControls()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(8);
    setFont(font);
    const FontGrid grid(font);
    const int margin = grid.x(7);
    // y(8) is one full line, so a line of 16 pixels gives a band of 21. The label and buttons take
    // 21 - 3 = 18 of it, and the row's margins of 2 above and 1 below fill the rest.
    const int band = grid.y(8) + 5;
    setCaptionBandHeight(band);

    auto* captionRow = new QHBoxLayout;
    captionRow->setSpacing(0);
    captionRow->setContentsMargins(band / 2, 2, 3, 1);
    m_captionLabel->setFixedHeight(band - 3);
    captionRow->addWidget(m_captionLabel, 1);
    captionRow->addSpacing(band);
    m_minimizeButton->setFixedSize(band - 3, band - 3);
    m_closeButton->setFixedSize(band - 3, band - 3);
    captionRow->addWidget(m_minimizeButton);
    captionRow->addSpacing(3);
    captionRow->addWidget(m_closeButton);

    const int listHeight = grid.y(13);
    for (ElidingComboBox* combo : {m_projectCombo, m_taskCombo}) {
        combo->setFixedSize(grid.x(99), listHeight);
    }
    m_projectCombo->setMaxVisibleItems(11);
    m_taskCombo->setMaxVisibleItems(8);
    m_webButton->resize(grid.x(32), grid.y(23));
    m_webButton->fitToBitmap();
    // Fixes the size that fitToBitmap has left. The bottom gap and the Menu button's width are
    // derived from it further down, so this must stay ahead of them.
    m_webButton->setFixedSize(m_webButton->size());
    for (QLabel* caption : {m_projectCaption, m_taskCaption}) {
        caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    m_statusLabel->setFixedHeight(grid.y(8));

    // Columns: captions, lists, the gap before the web button, the web and Menu buttons. Rows: the
    // status line, a gap, the project, a gap, the task, a gap, the bottom buttons.
    auto* body = new QGridLayout;
    body->setSpacing(0);
    // Grid positions count from the top of the window, but the body begins under the band, so the
    // band is taken off: 26 - 21 = 5 for a line of 16 pixels. The lower limit of 0 covers very
    // small fonts, where the band is the larger of the two.
    body->setContentsMargins(margin, std::max(0, grid.y(13) - band), margin, 0);
    body->setColumnMinimumWidth(0, grid.x(42) - margin);
    // The gap between the lists' right edge and the web button at 147 quarters. It is a difference
    // of rounded positions, so rounding errors do not add up: with m_across at 7 it is 257 - 74 -
    // 173 = 10 pixels.
    body->setColumnMinimumWidth(2, grid.x(147) - grid.x(42) - grid.x(99));
    // The status line starts at 13 eighths and is 8 high, and the project row starts at 24; with a
    // line of 16 pixels that leaves 48 - 26 - 16 = 6.
    body->setRowMinimumHeight(1, grid.y(24) - grid.y(13) - grid.y(8));
    body->setRowMinimumHeight(3, grid.y(38) - grid.y(24) - listHeight);
    // From the top of the project list to the bottom of the task list, the gap between them
    // included: 76 + 26 - 48 = 54 for a line of 16 pixels.
    const int listsHeight = grid.y(38) + listHeight - grid.y(24);
    // The bottom row keeps five pixels below a web button taller than the lists.
    const int bottomGap = m_webButton->height() > listsHeight ? 5 : grid.y(53) - grid.y(38) - listHeight;
    body->setRowMinimumHeight(5, bottomGap);
    body->addWidget(m_statusLabel, 0, 0, 1, 4);
    body->addWidget(m_projectCaption, 2, 0);
    body->addWidget(m_projectCombo, 2, 1);
    body->addWidget(m_taskCaption, 4, 0);
    body->addWidget(m_taskCombo, 4, 1);
    // Spans rows 2 to 4, so the button is centred against both lists and the gap between them.
    body->addWidget(m_webButton, 2, 3, 3, 1, Qt::AlignLeft | Qt::AlignVCenter);

    // The shortcut buttons share the width from the captions' margin to the lists' right edge.
    const int buttonHeight = grid.y(13);
    auto* shortcutRow = new QHBoxLayout;
    shortcutRow->setSpacing(0);
    for (PictureToggleButton* button : m_shortcutButtons) {
        button->setFixedHeight(buttonHeight);
        button->setMinimumWidth(1);
        // Ignored makes the layout disregard the width the picture asks for; with the equal
        // stretch below, the buttons then share the row evenly.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        shortcutRow->addWidget(button, 1);
    }
    body->addLayout(shortcutRow, 6, 0, 1, 2);
    m_menuButton->setFixedSize(m_webButton->width(), buttonHeight);
    body->addWidget(m_menuButton, 6, 3);

    auto* window = new QVBoxLayout(this);
    window->setSpacing(0);
    window->setContentsMargins(0, 0, 0, 0);
    // Ties the window to the size its layout asks for, so the user cannot resize it.
    window->setSizeConstraint(QLayout::SetFixedSize);
    window->addLayout(captionRow);
    window->addLayout(body);
    // Runs the layout now instead of at a later event, because addShapeParts and restorePosition
    // read geometry that would not be final yet.
    window->activate();
    updateShape();
}

// Unites the rectangles of the bottom buttons with whatever the region already holds. It reads
// their current geometry, so the layout must have run for the result to match the screen.
void MainWindow::addShapeParts(QRegion& region)
{
    for (PictureToggleButton* button : m_shortcutButtons) {
        if (button) {
            region += button->geometry();
        }
    }
    if (m_menuButton) {
        region += m_menuButton->geometry();
    }
}

int MainWindow::bottomBandHeight()
{
    return m_menuButton ? m_menuButton->height() : 0;
}

void MainWindow::updateTitle()
{
    const QString title = QStringLiteral("Верталь - Time ") + displayText(displayTime(appClock().now()));
    // The window title itself records what is shown. The constructor's title has no time in it, so
    // the first call always differs and fills the caption label too.
    if (windowTitle() != title) {
        setWindowTitle(title);
        m_captionLabel->setText(title);
        m_captionLabel->setBold(true);
    }
    const std::string status = buildStatusLine();
    if (status != m_statusText) {
        setStatusText(status);
    }
}

void MainWindow::setStatusText(const std::string& text)
{
    // updateTitle compares new text with these bytes, so a status text set on the label without
    // going through here would not be noticed.
    m_statusText = text;
    m_statusLabel->setText(displayText(text));
    m_statusLabel->setBold(true);
}

std::string MainWindow::buildStatusLine() const
{
    // Both names must be non-empty: a project without a task still shows the line for no chosen
    // task, with the elapsed time in parentheses.
    if (!m_session.projectText(EmptyName::Blank).empty() && !m_session.taskText(EmptyName::Blank).empty()) {
        return "Время работы с текущей задачей: " + m_session.elapsedText();
    }
    return "ЗАДАЧА НЕ ВЫБРАНА (" + m_session.elapsedText() + ")";
}

// A new project always drops the task, both in its combo box and in the session, so a task never
// carries over from the project before.
void MainWindow::onProjectChanged()
{
    m_lastActionTime = appClock().now();
    std::string project = trimmed(shownText(m_projectCombo));
    if (project.empty()) {
        // An entry that is blank once trimmed is shown as no selection at all.
        m_projectCombo->setCurrentIndex(-1);
    }
    m_taskCombo->setCurrentIndex(-1);
    m_session.setCurrent(project, std::string());
    // The blank entry is no choice to remember: an empty recent entry would end the stored list.
    if (!project.empty()) {
        m_settings.addRecentProject(project);
    }
    // m_choices was built with the settings and the session, so both are brought up to date before
    // it refills the box. The project name was copied out earlier, as the refill may remove the
    // entry it came from.
    ComboListControl projects(*m_projectCombo);
    m_choices.fillProjectCombo(projects, ComboSelection::Current, RecentEntries::Shown);
    updateShortcutChecks();
}

void MainWindow::onTaskChanged()
{
    m_lastActionTime = appClock().now();
    // Taken from the combo box as it stands; with no project selected the task is stored with an
    // empty project name.
    const std::string project = shownText(m_projectCombo);
    const std::string task = trimmed(shownText(m_taskCombo));
    if (task.empty()) {
        m_taskCombo->setCurrentIndex(-1);
    }
    m_session.setCurrent(project, task);
    updateShortcutChecks();
    if (!task.empty()) {
        m_settings.addRecentTask(task);
    }
    ComboListControl tasks(*m_taskCombo);
    m_choices.fillTaskCombo(tasks, ComboSelection::Current, RecentEntries::Shown);
}

// Clearing the boxes emits no activated signal, so the session and the shortcut checks are updated
// here by hand. Nothing is added to the recent entries and no list is refilled.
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
    m_choices.fillProjectCombo(projects, ComboSelection::Previous, RecentEntries::Shown);
    m_choices.fillTaskCombo(tasks, ComboSelection::Previous, RecentEntries::Shown);
    // If the refilled boxes no longer show what the session holds, the session follows the boxes,
    // as if the user had made the choice. The project handler goes first because it clears the
    // task selection, which the task handler then reads.
    if (shownText(m_projectCombo) != m_session.projectText(EmptyName::Blank) ||
        shownText(m_taskCombo) != m_session.taskText(EmptyName::Blank)) {
        onProjectChanged();
        onTaskChanged();
    }
}

QString MainWindow::shortcutTip(int slot) const
{
    return cutText(shortcutDisplay(m_choices, m_settings, slot), 79);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A shortcut's tooltip follows its shortcut and the dictionaries, so it is made when asked for.
    if (event->type() == QEvent::ToolTip) {
        // The search compares pointers, and the distance from the first button is the slot number.
        // A filter runs before the button sees the event, so the tip set here is the one that the
        // button then shows.
        const auto button = std::find(m_shortcutButtons.begin(), m_shortcutButtons.end(), watched);
        if (button != m_shortcutButtons.end()) {
            (*button)->setToolTip(shortcutTip(static_cast<int>(button - m_shortcutButtons.begin())));
        }
    }
    return SkinnedWindow::eventFilter(watched, event);
}

} // namespace zelta
