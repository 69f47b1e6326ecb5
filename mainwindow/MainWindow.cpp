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
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <utility>

namespace zelta {

namespace {

constexpr QColor captionTextColour{0xFF, 0xFF, 0xFF};

std::string trimmed(const std::string& text)
{
    return std::string(trimLine(text));
}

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
        const int letters =
            metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
        m_across = qMax(1, (letters / 26 + 1) / 2);
        m_down = qMax(1, metrics.height());
    }
    int x(int quarters) const { return (quarters * m_across + 2) / 4; }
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

template <class T> T* named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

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

    connect(m_projectCombo, &QComboBox::activated, this, &MainWindow::onProjectChanged);
    connect(m_taskCombo, &QComboBox::activated, this, &MainWindow::onTaskChanged);
    for (int i = 0; i < shortcutCount; ++i) {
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
    std::copy(std::begin(webFrameBitmaps), std::end(webFrameBitmaps), frames.begin());
    m_webButton = named(new AnimatedButton(frames, webFrameTransparent, this), "webButton");
    for (int i = 0; i < shortcutCount; ++i) {
        const QByteArray name = "shortcutButton" + QByteArray::number(i + 1);
        m_shortcutButtons[static_cast<size_t>(i)] = named(new PictureToggleButton(this), name.constData());
    }
    m_menuButton = named(new PictureToggleButton(this), "menuButton");
}

void MainWindow::start()
{
    refillLists();

    m_smallIcon = resourceIcon(IDI_MAIN_SMALL);
    QIcon windowIcon = m_bigIcon;
    for (const QSize& size : m_smallIcon.availableSizes()) {
        windowIcon.addPixmap(m_smallIcon.pixmap(size));
    }
    setWindowIcon(windowIcon);

    refreshShortcutButtons();
    for (PictureToggleButton* button : m_shortcutButtons) {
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
    if (x >= 0 && y >= 0) {
        move(fromScreenPixels(QPoint(x, y)));
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The first start: the middle of the screen, where a dialog would have opened.
        move(screen->availableGeometry().center() - rect().center());
    }
}

// The arrangement: the caption band with its two buttons, the status line, the two lists with
// their captions and the web button beside them, and along the bottom the shortcut buttons under
// the lists and the Menu button under the web button, hanging below the window's body.
void MainWindow::arrangeControls()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(8);
    setFont(font);
    const FontGrid grid(font);

    m_statusLabel->setGeometry(grid.rect(7, 13, 167, 8));
    m_projectCaption->setGeometry(grid.rect(7, 26, 30, 8));
    m_taskCaption->setGeometry(grid.rect(7, 40, 29, 8));
    const int listHeight = grid.y(13);
    m_projectCombo->setGeometry(grid.x(42), grid.y(24), grid.x(99), listHeight);
    m_taskCombo->setGeometry(grid.x(42), grid.y(38), grid.x(99), listHeight);
    m_projectCombo->setMaxVisibleItems(11);
    m_taskCombo->setMaxVisibleItems(8);
    m_webButton->setGeometry(grid.rect(147, 24, 32, 23));
    m_webButton->fitToBitmap();

    const int margin = m_taskCaption->x();
    const QRect web = m_webButton->geometry();
    const int w = std::max(grid.x(181), web.right() + 1 + margin);
    // The bottom row keeps five pixels below the web button.
    const int bottomTop = std::max(grid.y(53), web.bottom() + 1 + 5);
    const int h = grid.y(66) + bottomTop - grid.y(53);
    setFixedSize(w, h);

    const int band = grid.y(8) + 5;
    setCaptionBandHeight(band);
    m_closeButton->setGeometry(w - band, 2, band - 3, band - 3);
    m_minimizeButton->setGeometry(w - 2 * band, 2, band - 3, band - 3);
    m_captionLabel->setGeometry(band / 2, 2, w - 3 * band - band / 2, band - 3);

    const int buttonHeight = grid.y(13);
    m_menuButton->setGeometry(web.x(), bottomTop, web.width(), buttonHeight);

    const int projectTop = m_projectCombo->y();
    const int taskBottom = m_taskCombo->geometry().bottom() + 1;
    m_webButton->move(web.x(), projectTop + (taskBottom - projectTop) / 2 - web.height() / 2);

    // The shortcut buttons share the width from the captions' margin to the lists' right edge.
    const double step = (m_taskCombo->geometry().right() + 1 - margin) / double(shortcutCount);
    double pos = margin;
    for (PictureToggleButton* button : m_shortcutButtons) {
        const int left = static_cast<int>(std::lround(pos));
        const int right = static_cast<int>(std::lround(pos + step));
        button->setGeometry(left, bottomTop, right - left, buttonHeight);
        pos += step;
    }
    updateShape();
}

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
    m_statusText = text;
    m_statusLabel->setText(displayText(text));
    m_statusLabel->setBold(true);
}

std::string MainWindow::buildStatusLine() const
{
    if (!m_session.projectText(EmptyName::Blank).empty() && !m_session.taskText(EmptyName::Blank).empty()) {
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
    m_taskCombo->setCurrentIndex(-1);
    m_session.setCurrent(project, std::string());
    // The blank entry is no choice to remember: an empty recent entry would end the stored list.
    if (!project.empty()) {
        m_settings.addRecentProject(project);
    }
    ComboListControl projects(*m_projectCombo);
    m_choices.fillProjectCombo(projects, ComboSelection::Current, RecentEntries::Shown);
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
        m_settings.addRecentTask(task);
    }
    ComboListControl tasks(*m_taskCombo);
    m_choices.fillTaskCombo(tasks, ComboSelection::Current, RecentEntries::Shown);
}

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
        const auto button = std::find(m_shortcutButtons.begin(), m_shortcutButtons.end(), watched);
        if (button != m_shortcutButtons.end()) {
            (*button)->setToolTip(shortcutTip(static_cast<int>(button - m_shortcutButtons.begin())));
        }
    }
    return SkinnedWindow::eventFilter(watched, event);
}

} // namespace zelta
