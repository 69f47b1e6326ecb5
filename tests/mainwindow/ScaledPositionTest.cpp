#include "mainwindow/MainWindow.h"
#include "tests/mainwindow/WindowFixture.h"

#include <QGuiApplication>
#include <QScreen>

namespace zelta {

namespace {

using ScaledWindowTest = WindowFixture;

// Runs with QT_SCALE_FACTOR=1.5: Qt places the window in units 1.5 screen pixels wide, the profile
// keeps screen pixels, and a position read back is the one that was stored.
TEST_F(ScaledWindowTest, ThePositionIsStoredAndRestoredInScreenPixels)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.5);
    m_profile.writeNumber("Dialog", "x", 300);
    m_profile.writeNumber("Dialog", "y", 240);
    MainWindow& mainWindow = window();
    EXPECT_EQ(mainWindow.pos(), QPoint(200, 160));
    m_profile.values.clear();
    mainWindow.savePosition();
    EXPECT_EQ(std::get<std::int32_t>(m_profile.values.at({"Dialog", "x"})), 300);
    EXPECT_EQ(std::get<std::int32_t>(m_profile.values.at({"Dialog", "y"})), 240);
}

} // namespace

} // namespace zelta
