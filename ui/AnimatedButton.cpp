/*
 * Loads the eight pictures once, with one colour made transparent, and paints the current one at
 * the button's top left corner. setFrame picks the picture and paintEvent draws it in place of the
 * usual button look, adding a focus frame when the button has the focus.
 */
#include "ui/AnimatedButton.h"

#include "ui/ResourceImages.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace zelta {

AnimatedButton::AnimatedButton(const std::array<int, frameCount>& bitmapIds, const QColor& transparentColour,
                               QWidget* parent)
    : QPushButton(parent)
{
    const QColor& key = transparentColour;
    for (int i = 0; i < frameCount; ++i) {
        QPixmap frame = resourceBitmap(bitmapIds[static_cast<size_t>(i)]);
        if (!frame.isNull()) {
            // MaskInColor makes the pixels of exactly this colour transparent. A picture that
            // failed to load is kept as a null pixmap.
            frame.setMask(frame.createMaskFromColor(key, Qt::MaskInColor));
        }
        m_frames[static_cast<size_t>(i)] = frame;
    }
    // The first picture sets the size for the whole set; paintEvent draws that much of whichever
    // one is current.
    m_bitmapWidth = m_frames[0].width();
    m_bitmapHeight = m_frames[0].height();
}

void AnimatedButton::setFrame(int n)
{
    if (n < 0) {
        return;
    }
    if (m_currentFrame == n % frameCount) {
        return;
    }
    // Wraps around, so a caller can keep counting up: 9 shows picture 1.
    m_currentFrame = n % frameCount;
    // Paints at once; update() could merge several quick steps into one paint and skip pictures.
    repaint();
}

bool AnimatedButton::fitToBitmap()
{
    if (width() < m_bitmapWidth || height() < m_bitmapHeight) {
        // One short side sets both: with 32 by 32 pictures, a 100 by 10 button becomes 32 by 32.
        setGeometry(x(), y(), m_bitmapWidth, m_bitmapHeight);
    }
    return true;
}

void AnimatedButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_frames[static_cast<size_t>(m_currentFrame)], 0, 0, m_bitmapWidth,
                       m_bitmapHeight);
    m_focusShown = hasFocus();
    if (m_focusShown) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        // Replaces the widget's rectangle from initFrom, so the frame surrounds the picture even
        // on a larger button.
        option.rect = QRect(0, 0, m_bitmapWidth, m_bitmapHeight);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

} // namespace zelta
