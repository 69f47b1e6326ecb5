/*
 * Loads eight pictures at construction, masks out the key colour and paints the current one
 * without the style's button face. SetFrame chooses the picture, and the first picture's size
 * serves for all of them.
 */
#include "ui/OwnerDrawButton.h"

#include "ui/ResourceImages.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

COwnerDrawButton::COwnerDrawButton(const std::array<int, FRAME_COUNT>& bitmapIds,
                                   const QColor& transparentColour, QWidget* parent)
    : QPushButton(parent)
{
    const QColor& key = transparentColour;
    for (int i = 0; i < FRAME_COUNT; ++i) {
        QPixmap frame = ResourceBitmap(bitmapIds[static_cast<size_t>(i)]);
        // A picture that failed to load stays null and keeps its place, so the frame numbers don't
        // shift.
        if (!frame.isNull()) {
            frame.setMask(frame.createMaskFromColor(key, Qt::MaskInColor));
        }
        frames[static_cast<size_t>(i)] = frame;
    }
    bitmapWidth = frames[0].width();
    bitmapHeight = frames[0].height();
}

void COwnerDrawButton::SetFrame(int n)
{
    if (n < 0) {
        return;
    }
    // Numbers wrap round: 9 shows picture 1. Asking for the picture already shown costs no
    // repaint.
    if (currentFrame == n % FRAME_COUNT) {
        return;
    }
    currentFrame = n % FRAME_COUNT;
    // repaint() paints before it returns, where update() would wait for the event loop.
    repaint();
}

bool COwnerDrawButton::FitToBitmap()
{
    // One short side is enough to set both to the picture's size; the top-left corner stays put.
    if (width() < bitmapWidth || height() < bitmapHeight) {
        setGeometry(x(), y(), bitmapWidth, bitmapHeight);
    }
    return true;
}

void COwnerDrawButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, frames[static_cast<size_t>(currentFrame)], 0, 0, bitmapWidth, bitmapHeight);
    focusShown = hasFocus();
    if (focusShown) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = QRect(0, 0, bitmapWidth, bitmapHeight);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
