/*
 * Tests small custom-painted widgets by rendering them into images and comparing pixels, and by
 * handing them events directly. The header button is held against sets of expected black pixels,
 * and the animated button is rendered through its parent so that its see-through pixels can be
 * told apart. The toggle button is judged mostly by which pixmap it currently shows, after mouse,
 * focus and checked changes in different orders. The colour label is sampled for its background
 * and its text colour.
 */
#include "resources/ResourceIds.h"
#include "tests/ui/QtEnvironment.h"
#include "ui/AnimatedButton.h"
#include "ui/ColorLabel.h"
#include "ui/HeaderButton.h"
#include "ui/PictureToggleButton.h"
#include "ui/ResourceImages.h"

#include <QCursor>
#include <QFocusEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <set>

namespace zelta {

namespace {

using Pixels = std::set<std::pair<int, int>>;

// The cross for x0 = y0 = 3 and x1 = y1 = 6: six lines, end points left out.
const Pixels crossPixels = {{2, 2}, {3, 3}, {4, 4}, {5, 5}, {3, 2}, {4, 3}, {5, 4}, {2, 3},
                            {3, 4}, {4, 5}, {2, 5}, {5, 2}, {3, 5}, {5, 3}, {2, 4}, {4, 2}};

// Columns 2 to 5 by rows 3 to 5, twelve pixels in the same coordinates as the cross.
Pixels bar()
{
    Pixels bar;
    for (int x = 2; x <= 5; ++x) {
        for (int y = 3; y <= 5; ++y) {
            bar.insert({x, y});
        }
    }
    return bar;
}

// Sizes 9 and 10 share the same expected pixels, so the symbol must neither move nor grow when the
// button gains a row and a column.
TEST(HeaderButton, DrawsTheSymbolInsideARaisedFrame)
{
    const struct
    {
        int size;
        HeaderButton::Role role;
        Pixels black;
    } cases[] = {{10, HeaderButton::Role::Close, crossPixels},
                 {9, HeaderButton::Role::Close, crossPixels},
                 {10, HeaderButton::Role::Minimize, bar()},
                 {9, HeaderButton::Role::Minimize, bar()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.size << (c.role == HeaderButton::Role::Close ? " cross" : " bar"));
        HeaderButton button(c.role);
        button.resize(c.size, c.size);
        const QImage image = render(button);
        const QRgb face = button.palette().color(QPalette::Button).rgb();
        const QRgb black = qRgb(0, 0, 0);
        const QRgb white = qRgb(255, 255, 255);
        const int last = c.size - 1;
        // Compares only the inside of the one-pixel frame, which is 1 to 8 for size 10. Pixels
        // outside the symbol must have the exact face colour, so a stray dot fails as surely as a
        // missing one.
        for (int y = 1; y < last; ++y) {
            for (int x = 1; x < last; ++x) {
                EXPECT_EQ(image.pixel(x, y), c.black.count({x, y}) ? black : face) << x << "," << y;
            }
        }
        // Stops before last because the top right and bottom left corners belong to the black
        // edges, which the next loop checks over their full length.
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

// The reverse of the raised frame: the top edge turns black and the right edge white. Both samples
// lie away from the corners, where the two colours meet.
TEST(HeaderButton, PressedFrameIsSunken)
{
    HeaderButton button(HeaderButton::Role::Close);
    button.resize(10, 10);
    button.setDown(true);
    const QImage image = render(button);
    EXPECT_EQ(image.pixel(4, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(9, 4), qRgb(255, 255, 255));
}

// Puts the button on a green parent, so a pixel the button leaves unpainted shows up as green in
// the rendered image.
class AnimatedButtonTest : public testing::Test
{
protected:
    AnimatedButtonTest()
    {
        QPalette green;
        green.setColor(QPalette::Window, Qt::green);
        m_parent.setPalette(green);
        m_parent.setAutoFillBackground(true);
        m_parent.resize(100, 80);
        m_button->move(10, 10);
        // Deliberately smaller than the 53 by 42 pictures, so fitToBitmap has to enlarge it. From
        // (10, 10) the grown button ends at 63 by 52, still inside the 100 by 80 parent; otherwise
        // the cut-out would run past the rendered image.
        m_button->resize(10, 10);
        m_button->fitToBitmap();
    }

    // What the button shows, cut out of its parent so see-through pixels show the parent.
    QImage shown() { return render(m_parent).copy(m_button->geometry()); }

    // Must stay declared before m_button, whose initializer passes its address. As the Qt parent
    // it also deletes the button, so the fixture holds only a plain pointer.
    QWidget m_parent;
    AnimatedButton* m_button =
        new AnimatedButton({webFrameBitmaps[0], webFrameBitmaps[1], webFrameBitmaps[2], webFrameBitmaps[3],
                            webFrameBitmaps[4], webFrameBitmaps[5], webFrameBitmaps[6], webFrameBitmaps[7]},
                           webFrameTransparent, &m_parent);
};

// Every pixel of the frame that is not the transparent colour, and the parent's colour elsewhere.
void expectShowsFrame(const QImage& shown, int bitmapId)
{
    // RGB32 has no alpha, so pixels compare as opaque colours with the rendered image.
    const QImage frame = resourceBitmap(bitmapId).toImage().convertToFormat(QImage::Format_RGB32);
    // A failed ASSERT leaves only this helper, not the calling test. The size has to match first,
    // since the loop reads both images at the same coordinates.
    ASSERT_EQ(shown.size(), frame.size());
    int transparent = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            // Pure red marks a see-through pixel in the bitmap; there the parent's green is
            // expected instead.
            const bool key = frame.pixel(x, y) == qRgb(255, 0, 0);
            transparent += key;
            ASSERT_EQ(shown.pixel(x, y), key ? qRgb(0, 255, 0) : frame.pixel(x, y)) << x << "," << y;
        }
    }
    // A frame without red pixels would pass the loop without testing transparency at all.
    EXPECT_GT(transparent, 0);
}

// The fixture has already called fitToBitmap, so this checks its result: the size follows the
// pictures while the top left corner stays put.
TEST_F(AnimatedButtonTest, GrowsToItsPictures)
{
    EXPECT_EQ(m_button->size(), QSize(53, 42));
    EXPECT_EQ(m_button->pos(), QPoint(10, 10));
}

TEST_F(AnimatedButtonTest, SetFrameWrapsAndIgnoresNegatives)
{
    expectShowsFrame(shown(), webFrameBitmaps[0]);
    // There are eight frames, so 9 wraps to 9 - 8 = 1. The later -1 must leave frame 1 in place
    // rather than wrap to 7, and 7 is the highest index that needs no wrapping.
    m_button->setFrame(9);
    EXPECT_EQ(m_button->currentFrame(), 1);
    expectShowsFrame(shown(), webFrameBitmaps[1]);
    m_button->setFrame(-1);
    EXPECT_EQ(m_button->currentFrame(), 1);
    expectShowsFrame(shown(), webFrameBitmaps[1]);
    m_button->setFrame(7);
    expectShowsFrame(shown(), webFrameBitmaps[7]);
}

// Holds a 30 by 20 button with two pixmaps, and drives it with events sent directly, so most cases
// do not depend on where the real pointer is.
class PictureToggleButtonTest : public testing::Test
{
protected:
    PictureToggleButtonTest()
    {
        // Filled before they are handed over, because painting on a pixmap changes its cache key
        // and the comparisons below would no longer match the button's copy.
        m_hot.fill(Qt::yellow);
        m_normal.fill(Qt::gray);
        m_button.resize(30, 20);
        m_button.setBitmaps(m_hot, m_normal);
    }

    // sendEvent delivers at once, so the button's state can be checked on the next line. The
    // position counts only for MouseMove, and focus events carry the Tab reason; a case that needs
    // another reason builds its own event.
    void send(QEvent::Type type, QPoint at = QPoint(5, 5))
    {
        if (type == QEvent::MouseMove) {
            QMouseEvent move(type, at, m_button.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(&m_button, &move);
        } else if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
            QFocusEvent focus(type, Qt::TabFocusReason);
            QApplication::sendEvent(&m_button, &focus);
        } else {
            QEvent event(type);
            QApplication::sendEvent(&m_button, &event);
        }
    }

    // The cache key identifies the pixmap itself, not its pixels. Copies share it until one is
    // altered, so it still matches when the button keeps a copy.
    bool showsHot() const { return m_button.shownBitmap().cacheKey() == m_hot.cacheKey(); }
    bool showsNormal() const { return m_button.shownBitmap().cacheKey() == m_normal.cacheKey(); }

    QPixmap m_hot{16, 16};
    QPixmap m_normal{16, 16};
    PictureToggleButton m_button;
};

TEST_F(PictureToggleButtonTest, HighlightsUnderTheMouseOnly)
{
    EXPECT_TRUE(showsNormal());
    send(QEvent::MouseMove);
    EXPECT_TRUE(showsHot());
    EXPECT_TRUE(m_button.isHover());
    send(QEvent::MouseMove, QPoint(40, 5)); // outside: the move that leaves
    EXPECT_TRUE(showsNormal());
    // Lit again first, so that Leave is tested apart from the move to the outside.
    send(QEvent::MouseMove);
    send(QEvent::Leave);
    EXPECT_TRUE(showsNormal());
    EXPECT_FALSE(m_button.isHover());
}

// While checked, neither Leave nor FocusOut may restore the normal picture. Only unchecking does,
// and by then the mouse and the focus have both gone.
TEST_F(PictureToggleButtonTest, CheckedKeepsItsHighlightWhenMouseOrFocusLeaves)
{
    m_button.showChecked(true);
    EXPECT_TRUE(m_button.isChecked());
    EXPECT_TRUE(showsHot());
    send(QEvent::MouseMove);
    send(QEvent::Leave);
    EXPECT_TRUE(showsHot());
    send(QEvent::FocusIn);
    send(QEvent::FocusOut);
    EXPECT_TRUE(showsHot());
    m_button.showChecked(false);
    EXPECT_TRUE(showsNormal());
}

TEST_F(PictureToggleButtonTest, FocusHighlightsAnUncheckedButtonUntilItLeaves)
{
    send(QEvent::FocusIn);
    EXPECT_TRUE(showsHot());
    send(QEvent::FocusOut);
    EXPECT_TRUE(showsNormal());
    // Losing the focus must clear the hover state as well as the picture, because the two are
    // reported separately.
    EXPECT_FALSE(m_button.isHover());
}

// The focus that returns to the Menu button when its menu closes, or when a dialog that a command
// opened closes, lights it only while the pointer is over it: the pointer has moved on to the menu
// or the dialog, and no leave event would ever switch the light off again.
TEST_F(PictureToggleButtonTest, FocusBackFromAMenuOrAWindowLightsItOnlyUnderThePointer)
{
    // For the popup and window reasons the pointer decides; for Tab the button lights even with
    // the pointer at (200, 200), outside its 30 by 20 area.
    const struct
    {
        Qt::FocusReason reason;
        QPoint pointer;
        bool lit;
    } cases[] = {
        {Qt::PopupFocusReason, QPoint(200, 200), false},
        {Qt::ActiveWindowFocusReason, QPoint(200, 200), false},
        {Qt::PopupFocusReason, QPoint(5, 5), true},
        {Qt::ActiveWindowFocusReason, QPoint(5, 5), true},
        {Qt::TabFocusReason, QPoint(200, 200), true},
        {Qt::MouseFocusReason, QPoint(5, 5), true},
    };
    for (const auto& c : cases) {
        // A focus event carries no position, so the real cursor is moved. setPos takes screen
        // coordinates, hence the mapping.
        QCursor::setPos(m_button.mapToGlobal(c.pointer));
        QFocusEvent in(QEvent::FocusIn, c.reason);
        QApplication::sendEvent(&m_button, &in);
        EXPECT_EQ(showsHot(), c.lit) << c.reason;
        EXPECT_EQ(m_button.isHover(), c.lit) << c.reason;
        // Puts the light out again so that the next case starts from the normal picture.
        send(QEvent::FocusOut);
        EXPECT_TRUE(showsNormal());
    }
}

// The button is lit before the pictures are exchanged, so the test sees the highlight being
// dropped and not merely a button that never had one. The icon size must follow the 16 by 16
// pictures.
TEST_F(PictureToggleButtonTest, SetBitmapsShowsTheNormalPicture)
{
    send(QEvent::MouseMove);
    QPixmap otherNormal(16, 16);
    otherNormal.fill(Qt::blue);
    m_button.setBitmaps(m_hot, otherNormal);
    EXPECT_EQ(m_button.shownBitmap().cacheKey(), otherNormal.cacheKey());
    EXPECT_FALSE(m_button.isHover());
    EXPECT_EQ(m_button.iconSize(), QSize(16, 16));
}

// Below the window's body a button's whole rectangle is window: none of the background under it,
// here magenta, may show at its corners.
TEST(PictureToggleButton, PaintsItsWholeRectangle)
{
    QWidget window;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::magenta);
    window.setPalette(palette);
    window.resize(60, 40);
    PictureToggleButton button(&window);
    button.setGeometry(10, 10, 30, 20);
    // Both states are tried because a checked button may be painted differently.
    for (bool checked : {false, true}) {
        button.showChecked(checked);
        const QImage image = render(window).copy(button.geometry());
        // The image is cut to the 30 by 20 button, so 29 and 19 are its last column and row. Any
        // colour but magenta passes, which leaves the style free to draw its own edge.
        for (const QPoint corner : {QPoint(0, 0), QPoint(29, 0), QPoint(0, 19), QPoint(29, 19)}) {
            EXPECT_NE(image.pixelColor(corner), QColor(Qt::magenta)) << corner.x() << "," << corner.y();
        }
    }
}

TEST(ColorLabel, UnsetColoursPaintAnOpaqueButtonFaceBox)
{
    ColorLabel label;
    label.resize(60, 16);
    label.setText(QStringLiteral("Текст"));
    const QImage image = render(label);
    // The bottom right pixel of the 60 by 16 label, a spot meant to show background and not
    // lettering.
    EXPECT_EQ(image.pixel(59, 15), label.palette().color(QPalette::Button).rgb());
    EXPECT_EQ(label.textColour(), label.palette().color(QPalette::ButtonText));
}

TEST(ColorLabel, DrawsInItsOwnColoursAndWeight)
{
    ColorLabel label;
    label.resize(80, 20);
    label.setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    label.setText(QStringLiteral("ЖЖЖЖ"));
    label.setBackColour(QColor(170, 0, 102));
    label.setTextColour(Qt::white);
    label.setBold(true);
    // The repeated call shows that bold is set and not toggled.
    label.setBold(true);
    EXPECT_TRUE(label.font().bold());
    EXPECT_TRUE(label.isBold());
    const QImage image = render(label);
    EXPECT_EQ(image.pixel(0, 0), qRgb(170, 0, 102));
    int white = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Counts only fully white pixels; smoothed glyph edges blend with the background and
            // are left out. The loose bound below proves white text was drawn without tying the
            // test to one font.
            white += image.pixel(x, y) == qRgb(255, 255, 255);
        }
    }
    EXPECT_GT(white, 10);
    label.setBold(false);
    EXPECT_FALSE(label.font().bold());
}

} // namespace

} // namespace zelta
