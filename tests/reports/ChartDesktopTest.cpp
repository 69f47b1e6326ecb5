/*
 * Shows a chart window on a virtual X server and compares pixels of a screenshot with the scene
 * the window drew. A small protocol is read into a store, counted into totals and turned into
 * chart data, from which the window gets its scene. The scene's coordinates, shifted by the
 * canvas's place on the screen, say which pixel to look at. The server must be running and the
 * environment set before the application object exists.
 */
#include "reports/ChartData.h"
#include "reports/EntryTotals.h"
#include "reports/ReportContent.h"
#include "reports/qt/ChartCanvas.h"
#include "reports/qt/ChartWindow.h"
#include "tests/idle/Xvfb.h"
#include "tests/reports/ReportFixture.h"
#include "tests/support/ScriptedPrompter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>

namespace zelta {

namespace {

// Each channel may differ by at most 7. Alpha is not compared, so 0xAA0066, whose alpha is zero,
// matches an opaque pixel.
bool near(QRgb pixel, QRgb expected)
{
    return std::abs(qRed(pixel) - qRed(expected)) < 8 && std::abs(qGreen(pixel) - qGreen(expected)) < 8 &&
           std::abs(qBlue(pixel) - qBlue(expected)) < 8;
}

// The chart window on a real X server: what the server shows is the picture the scene describes.
TEST(ChartDesktopTest, WindowShowsTheBarsOnARealDisplay)
{
    Xvfb xvfb;
    ASSERT_TRUE(xvfb.start("1280x800x24"));
    ::setenv("DISPLAY", xvfb.display().c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    // QApplication keeps references to argc and argv, so both have to outlive it.
    static int argc = 1;
    static char name[] = "test_chart_desktop";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);

    ProtocolReader store;
    std::string errors;
    store.readContent(crlf({"1;202403040900;u;Alpha;Design;", "1;202403041200;u;Beta;Code;",
                            "2;202403041700;u;;;", "1;202403050900;u;Alpha;Code;", "2;202403051500;u;;;"}),
                      errors);
    store.compact(ProtocolReader::OpenRun::Keep, std::string());
    ReportChoice choice = exampleChoice();
    choice.periodFrom = localTime(2024, 3, 4, 14, 7);
    choice.periodTo = localTime(2024, 3, 10, 14, 7);
    EntryTotals totals(startOfPeriod(choice.periodFrom), endOfPeriod(choice.periodTo), "", "",
                       UserColumn::Usual);
    totals.add(store, examplePresent());
    ChartData data;
    ASSERT_TRUE(ChartData::fromTotals(totals, choice, data));

    FakeFileDialogs dialogs;
    ScriptedPrompter prompter;
    ChartWindow window(data, dialogs, prompter);
    window.move(0, 0);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 10000));
    const ChartCanvas& canvas = window.canvas();
    const ChartScene& scene = canvas.scene();

    // The server's own pixels, once the window has been drawn.
    const QPoint origin = canvas.mapToGlobal(QPoint(0, 0));
    QImage shot;
    QElapsedTimer waited;
    waited.start();
    // An exposed window need not have its pixels on the screen yet. qWait lets Qt handle events,
    // so the window can paint between two shots.
    do {
        QTest::qWait(100);
        shot = app.primaryScreen()->grabWindow(0).toImage();
    } while (!near(shot.pixel(origin + QPoint(2, 2)), 0xAA0066) && waited.elapsed() < 10000);
    shot.save(QString(ZELTA_SHOT_DIR) + "/chart-window.png");

    EXPECT_TRUE(near(shot.pixel(origin + QPoint(2, 2)), 0xAA0066));
    int stacks = 0;
    for (const ChartScene::Rect& rect : scene.rects) {
        const QPoint inside = origin + QPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
        if (rect.width > 4 && rect.height > 4 && rect.tip.size() > 0) {
            EXPECT_TRUE(near(shot.pixel(inside), rect.fill.rgb())) << rect.tip.toStdString();
            ++stacks;
        }
    }
    // Alpha and Beta on 4 March and Alpha on 5 March.
    EXPECT_EQ(stacks, 3);
    // Saturday and Sunday are shaded.
    int shaded = 0;
    // In the week from 4 to 10 March these are the 9th and the 10th. Neither has an entry, so no
    // bar covers the shading.
    for (const ChartScene::Rect& rect : scene.rects) {
        if (rect.fill == QColor(0xEC, 0xE9, 0xE3)) {
            EXPECT_TRUE(
                near(shot.pixel(origin + QPoint(rect.x + rect.width / 2, rect.y + 5)), rect.fill.rgb()));
            ++shaded;
        }
    }
    EXPECT_EQ(shaded, 2);
    window.close();
}

} // namespace

} // namespace zelta
