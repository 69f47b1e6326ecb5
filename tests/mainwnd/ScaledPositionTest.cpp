#include "mainwnd/TrackerDlg.h"
#include "tests/mainwnd/WindowFixture.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

using CScaledWindow = CWindowFixture;

// Runs with QT_SCALE_FACTOR=1.5: Qt places the window in units 1.5 screen pixels wide, the profile
// keeps screen pixels, and a position read back is the one that was stored.
TEST_F(CScaledWindow, ThePositionIsStoredAndRestoredInScreenPixels)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.5);
    profile.WriteNumber("Dialog", "x", 300);
    profile.WriteNumber("Dialog", "y", 240);
    CTrackerDlg& window = Window();
    EXPECT_EQ(window.pos(), QPoint(200, 160));
    profile.values.clear();
    window.SavePosition();
    EXPECT_EQ(std::get<std::int32_t>(profile.values.at({"Dialog", "x"})), 300);
    EXPECT_EQ(std::get<std::int32_t>(profile.values.at({"Dialog", "y"})), 240);
}

} // namespace
