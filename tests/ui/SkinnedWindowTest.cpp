#include "ui/SkinnedWindow.h"
#include "tests/ui/QtEnvironment.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace zelta {

namespace {

// A skin with a chosen bottom band, an optional extra piece and a record of drags.
class TestSkin : public SkinnedWindow
{
public:
    TestSkin(int band, QRect extra = QRect()) : m_band(band), m_extra(extra)
    {
        setCaptionBandHeight(10);
        child = new QPushButton(QStringLiteral("child"), this);
        child->setGeometry(150, 20, 40, 20);
        resize(200, 100);
        show();
    }

    int drags = 0;
    QPushButton* child;

protected:
    void addShapeParts(QRegion& region) override
    {
        if (!m_extra.isNull()) {
            region += m_extra;
        }
    }
    int bottomBandHeight() override { return m_band; }
    void startDrag(QPoint) override { ++drags; }

private:
    int m_band;
    QRect m_extra;
};

// First and last x of a row of the mask, or (-1, -1) when the row is empty.
std::pair<int, int> rowSpan(const QRegion& mask, int y, int width)
{
    int first = -1;
    int last = -1;
    for (int x = -2; x < width + 2; ++x) {
        if (mask.contains(QPoint(x, y))) {
            if (first < 0) {
                first = x;
            }
            last = x;
        }
    }
    return {first, last};
}

TEST(SkinnedWindow, ShapeIsTheBodyWithSteppedLowerCorners)
{
    TestSkin skin(21);
    const QRegion mask = skin.mask();
    // s = 21, H = 100: a = 95, rounded rows 87..94, nothing from 95 on.
    EXPECT_EQ(mask.boundingRect(), QRect(0, 0, 200, 95));
    for (int y = 0; y <= 86; ++y) {
        EXPECT_EQ(rowSpan(mask, y, 200), std::make_pair(0, 199)) << "row " << y;
    }
    const int insets[8] = {1, 1, 2, 2, 3, 4, 6, 8};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(rowSpan(mask, 87 + i, 200), std::make_pair(insets[i], 199 - insets[i])) << "row " << 87 + i;
    }
    // Nothing added by the derived class: the mask is exactly the rounded body.
    for (int y = 95; y < 102; ++y) {
        EXPECT_EQ(rowSpan(mask, y, 200), std::make_pair(-1, -1));
    }
}

TEST(SkinnedWindow, DerivedPiecesJoinTheShape)
{
    TestSkin skin(21, QRect(20, 95, 30, 5));
    EXPECT_TRUE(skin.mask().contains(QPoint(20, 99)));
    EXPECT_TRUE(skin.mask().contains(QPoint(49, 95)));
    EXPECT_FALSE(skin.mask().contains(QPoint(60, 97)));
    // A new size rebuilds the shape.
    skin.resize(300, 120);
    QApplication::processEvents();
    EXPECT_EQ(rowSpan(skin.mask(), 114, 300), std::make_pair(8, 291));
}

TEST(SkinnedWindow, PaintsBandsAndOutline)
{
    TestSkin skin(21);
    const QImage image = render(skin);
    const QRgb dark = SkinnedWindow::darkColour.rgb();
    const QRgb light = SkinnedWindow::lightColour.rgb();
    const QRgb face = skin.palette().color(QPalette::Window).rgb();

    EXPECT_EQ(image.pixel(100, 84), dark); // the bottom band starts at y 84
    EXPECT_EQ(image.pixel(100, 83), face);
    EXPECT_EQ(image.pixel(100, 94), light); // the body's lower edge
    EXPECT_EQ(image.pixel(100, 0), light);  // top line over the caption band
    EXPECT_EQ(image.pixel(100, 9), dark);   // caption band of height 10
    EXPECT_EQ(image.pixel(100, 10), face);
    EXPECT_EQ(image.pixel(0, 50), light);
    EXPECT_EQ(image.pixel(1, 50), dark);
    EXPECT_EQ(image.pixel(198, 50), dark);
    EXPECT_EQ(image.pixel(199, 50), light);
    EXPECT_EQ(image.pixel(2, 50), face);
    // The light corner stroke follows the stair: (1, 87) is the first row of the left corner.
    EXPECT_EQ(image.pixel(1, 87), light);
    EXPECT_EQ(image.pixel(6, 93), light);
    EXPECT_EQ(image.pixel(193, 93), light);
}

TEST(SkinnedWindow, WithoutBottomBandTheBodyReachesTheBottom)
{
    TestSkin skin(0);
    EXPECT_EQ(skin.mask().boundingRect(), QRect(0, 0, 200, 100));
    const QImage image = render(skin);
    EXPECT_EQ(image.pixel(100, 98), skin.palette().color(QPalette::Window).rgb());
    EXPECT_EQ(image.pixel(100, 99), SkinnedWindow::lightColour.rgb());
}

TEST(SkinnedWindow, DraggingByTheBackgroundOnly)
{
    TestSkin skin(21);
    QTest::mousePress(skin.child, Qt::LeftButton);
    QTest::mouseRelease(skin.child, Qt::LeftButton);
    EXPECT_EQ(skin.drags, 0);
    QTest::mousePress(&skin, Qt::LeftButton, {}, QPoint(60, 50));
    QTest::mouseRelease(&skin, Qt::LeftButton, {}, QPoint(60, 50));
    EXPECT_EQ(skin.drags, 1);
    QTest::mousePress(&skin, Qt::RightButton, {}, QPoint(60, 50));
    EXPECT_EQ(skin.drags, 1);
}

} // namespace

} // namespace zelta
