#include "app/WindowModality.h"
#include "tests/ui/QtEnvironment.h"

#include <QDialog>
#include <QMessageBox>
#include <QWindow>

namespace zelta {

namespace {

// Counts the times a window was blocked by a modal one.
class BlockCounter : public QObject
{
public:
    explicit BlockCounter(QWidget& widget) { widget.windowHandle()->installEventFilter(this); }
    int blocked = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        blocked += event->type() == QEvent::WindowBlocked;
        return false;
    }
};

// A dialog run with exec() over the main window, and a question it asks, block the main window and
// the dialog below; the tray icon's window beside them stays free for its clicks and tip.
TEST(WindowModality, DialogsBlockTheirChainButNotTheTrayIcon)
{
    QWidget mainWindow;
    QWidget trayIcon;
    mainWindow.show();
    trayIcon.show();
    BlockCounter mainBlocks(mainWindow);
    BlockCounter trayBlocks(trayIcon);
    WindowModality modality;
    qApp->installEventFilter(&modality);
    modality.setMainWindow(&mainWindow);

    QDialog dialog;
    int dialogBlocks = 0;
    bool asked = false;
    whenModalShown([&](QWidget*) {
        EXPECT_EQ(mainBlocks.blocked, 1);
        EXPECT_EQ(trayBlocks.blocked, 0);
        EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);
        BlockCounter dialogBlocked(dialog);
        QMessageBox question(QMessageBox::Question, QStringLiteral("Верталь-Time"), QStringLiteral("?"),
                             QMessageBox::Yes | QMessageBox::No);
        whenModalShown([&](QWidget*) {
            asked = true;
            dialogBlocks = dialogBlocked.blocked;
            question.reject();
        });
        question.exec();
        dialog.reject();
    });
    dialog.exec();
    qApp->removeEventFilter(&modality);
    EXPECT_TRUE(asked);
    EXPECT_EQ(dialogBlocks, 1);
    EXPECT_EQ(trayBlocks.blocked, 0);
}

} // namespace

} // namespace zelta
