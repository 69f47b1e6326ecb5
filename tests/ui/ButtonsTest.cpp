#include "resources/ResourceIds.h"
#include "tests/ui/QtEnvironment.h"
#include "ui/ColorLabel.h"
#include "ui/HeaderButton.h"
#include "ui/OwnerDrawButton.h"
#include "ui/RGBButton.h"
#include "ui/ResourceImages.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <set>

namespace {

using Pixels = std::set<std::pair<int, int>>;

// The cross for x0 = y0 = 3 and x1 = y1 = 6: six lines, end points left out.
const Pixels CROSS = {{2, 2}, {3, 3}, {4, 4}, {5, 5}, {3, 2}, {4, 3}, {5, 4}, {2, 3},
                      {3, 4}, {4, 5}, {2, 5}, {5, 2}, {3, 5}, {5, 3}, {2, 4}, {4, 2}};

Pixels Bar()
{
    Pixels bar;
    for (int x = 2; x <= 5; ++x) {
        for (int y = 3; y <= 5; ++y) {
            bar.insert({x, y});
        }
    }
    return bar;
}

TEST(HeaderButton, DrawsTheSymbolInsideARaisedFrame)
{
    const struct
    {
        int size;
        bool isClose;
        Pixels black;
    } cases[] = {{10, true, CROSS}, {9, true, CROSS}, {10, false, Bar()}, {9, false, Bar()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << (c.isClose ? " cross" : " bar"));
        CHeaderButton button(c.isClose);
        button.resize(c.size, c.size);
        const QImage image = Render(button);
        const QRgb face = button.palette().color(QPalette::Button).rgb();
        const QRgb black = qRgb(0, 0, 0);
        const QRgb white = qRgb(255, 255, 255);
        const int last = c.size - 1;
        for (int y = 1; y < last; ++y) {
            for (int x = 1; x < last; ++x) {
                EXPECT_EQ(image.pixel(x, y), c.black.count({x, y}) ? black : face) << x << "," << y;
            }
        }
        for (int i = 0; i < last; ++i) {
            EXPECT_EQ(image.pixel(i, 0), white);
            EXPECT_EQ(image.pixel(0, i), white);
        }
        for (int i = 0; i <= last; ++i) {
            EXPECT_EQ(image.pixel(last, i), black);
            EXPECT_EQ(image.pixel(i, last), black);
        }
    }
}

TEST(HeaderButton, PressedFrameIsSunken)
{
    CHeaderButton button(true);
    button.resize(10, 10);
    button.setDown(true);
    const QImage image = Render(button);
    EXPECT_EQ(image.pixel(4, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(9, 4), qRgb(255, 255, 255));
}

class OwnerDrawButtonTest : public testing::Test
{
protected:
    OwnerDrawButtonTest()
    {
        QPalette green;
        green.setColor(QPalette::Window, Qt::green);
        parent.setPalette(green);
        parent.setAutoFillBackground(true);
        parent.resize(100, 80);
        button->move(10, 10);
        button->resize(10, 10);
        button->FitToBitmap();
    }

    // What the button shows, cut out of its parent so see-through pixels show the parent.
    QImage Shown() { return Render(parent).copy(button->geometry()); }

    QWidget parent;
    COwnerDrawButton* button = new COwnerDrawButton(
        {WEB_FRAME_BITMAPS[0], WEB_FRAME_BITMAPS[1], WEB_FRAME_BITMAPS[2], WEB_FRAME_BITMAPS[3],
         WEB_FRAME_BITMAPS[4], WEB_FRAME_BITMAPS[5], WEB_FRAME_BITMAPS[6], WEB_FRAME_BITMAPS[7]},
        WEB_FRAME_TRANSPARENT, &parent);
};

// Every pixel of the frame that is not the transparent colour, and the parent's colour elsewhere.
void ExpectShowsFrame(const QImage& shown, int bitmapId)
{
    const QImage frame = ResourceBitmap(bitmapId).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), frame.size());
    int transparent = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const bool key = frame.pixel(x, y) == qRgb(255, 0, 0);
            transparent += key;
            ASSERT_EQ(shown.pixel(x, y), key ? qRgb(0, 255, 0) : frame.pixel(x, y)) << x << "," << y;
        }
    }
    EXPECT_GT(transparent, 0);
}

TEST_F(OwnerDrawButtonTest, GrowsToItsPictures)
{
    EXPECT_EQ(button->size(), QSize(53, 42));
    EXPECT_EQ(button->pos(), QPoint(10, 10));
}

TEST_F(OwnerDrawButtonTest, SetFrameWrapsAndIgnoresNegatives)
{
    ExpectShowsFrame(Shown(), WEB_FRAME_BITMAPS[0]);
    button->SetFrame(9);
    EXPECT_EQ(button->CurrentFrame(), 1);
    ExpectShowsFrame(Shown(), WEB_FRAME_BITMAPS[1]);
    button->SetFrame(-1);
    EXPECT_EQ(button->CurrentFrame(), 1);
    ExpectShowsFrame(Shown(), WEB_FRAME_BITMAPS[1]);
    button->SetFrame(7);
    ExpectShowsFrame(Shown(), WEB_FRAME_BITMAPS[7]);
}

class RGBButtonTest : public testing::Test
{
protected:
    RGBButtonTest()
    {
        hot.fill(Qt::yellow);
        normal.fill(Qt::gray);
        button.resize(30, 20);
        button.SetBitmaps(hot, normal);
    }

    void Send(QEvent::Type type, QPoint at = QPoint(5, 5))
    {
        if (type == QEvent::MouseMove) {
            QMouseEvent move(type, at, button.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(&button, &move);
        } else if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
            QFocusEvent focus(type, Qt::TabFocusReason);
            QApplication::sendEvent(&button, &focus);
        } else {
            QEvent event(type);
            QApplication::sendEvent(&button, &event);
        }
    }

    bool ShowsHot() const { return button.ShownBitmap().cacheKey() == hot.cacheKey(); }
    bool ShowsNormal() const { return button.ShownBitmap().cacheKey() == normal.cacheKey(); }

    QPixmap hot{16, 16};
    QPixmap normal{16, 16};
    CRGBButton button;
};

TEST_F(RGBButtonTest, HighlightsUnderTheMouseOnly)
{
    EXPECT_TRUE(ShowsNormal());
    Send(QEvent::MouseMove);
    EXPECT_TRUE(ShowsHot());
    EXPECT_TRUE(button.IsHover());
    Send(QEvent::MouseMove, QPoint(40, 5)); // outside: the move that leaves
    EXPECT_TRUE(ShowsNormal());
    Send(QEvent::MouseMove);
    Send(QEvent::Leave);
    EXPECT_TRUE(ShowsNormal());
    EXPECT_FALSE(button.IsHover());
}

TEST_F(RGBButtonTest, CheckedKeepsItsHighlightWhenMouseOrFocusLeaves)
{
    button.SetChecked(true);
    EXPECT_TRUE(button.isChecked());
    EXPECT_TRUE(ShowsHot());
    Send(QEvent::MouseMove);
    Send(QEvent::Leave);
    EXPECT_TRUE(ShowsHot());
    Send(QEvent::FocusIn);
    Send(QEvent::FocusOut);
    EXPECT_TRUE(ShowsHot());
    button.SetChecked(false);
    EXPECT_TRUE(ShowsNormal());
}

TEST_F(RGBButtonTest, FocusHighlightsAnUncheckedButtonUntilItLeaves)
{
    Send(QEvent::FocusIn);
    EXPECT_TRUE(ShowsHot());
    Send(QEvent::FocusOut);
    EXPECT_TRUE(ShowsNormal());
    EXPECT_FALSE(button.IsHover());
}

TEST_F(RGBButtonTest, SetBitmapsShowsTheNormalPicture)
{
    Send(QEvent::MouseMove);
    QPixmap otherNormal(16, 16);
    otherNormal.fill(Qt::blue);
    button.SetBitmaps(hot, otherNormal);
    EXPECT_EQ(button.ShownBitmap().cacheKey(), otherNormal.cacheKey());
    EXPECT_FALSE(button.IsHover());
    EXPECT_EQ(button.iconSize(), QSize(16, 16));
}

// Below the window's body a button's whole rectangle is window: none of the background under it,
// here magenta, may show at its corners.
TEST(RGBButton, PaintsItsWholeRectangle)
{
    QWidget window;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::magenta);
    window.setPalette(palette);
    window.resize(60, 40);
    CRGBButton button(&window);
    button.setGeometry(10, 10, 30, 20);
    for (bool checked : {false, true}) {
        button.SetChecked(checked);
        const QImage image = Render(window).copy(button.geometry());
        for (const QPoint corner : {QPoint(0, 0), QPoint(29, 0), QPoint(0, 19), QPoint(29, 19)}) {
            EXPECT_NE(image.pixelColor(corner), QColor(Qt::magenta)) << corner.x() << "," << corner.y();
        }
    }
}

TEST(ColorLabel, UnsetColoursPaintAnOpaqueButtonFaceBox)
{
    CColorLabel label;
    label.resize(60, 16);
    label.setText(QStringLiteral("Текст"));
    const QImage image = Render(label);
    EXPECT_EQ(image.pixel(59, 15), label.palette().color(QPalette::Button).rgb());
    EXPECT_EQ(label.TextColour(), label.palette().color(QPalette::ButtonText));
}

TEST(ColorLabel, DrawsInItsOwnColoursAndWeight)
{
    CColorLabel label;
    label.resize(80, 20);
    label.setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    label.setText(QStringLiteral("ЖЖЖЖ"));
    label.SetBackColour(QColor(170, 0, 102), true);
    label.SetTextColour(Qt::white, true);
    label.SetBold(true, true);
    label.SetBold(true, true);
    EXPECT_TRUE(label.font().bold());
    EXPECT_TRUE(label.IsBold());
    const QImage image = Render(label);
    EXPECT_EQ(image.pixel(0, 0), qRgb(170, 0, 102));
    int white = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            white += image.pixel(x, y) == qRgb(255, 255, 255);
        }
    }
    EXPECT_GT(white, 10);
    label.SetBold(false, false);
    EXPECT_FALSE(label.font().bold());
}

} // namespace
