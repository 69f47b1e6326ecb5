/*
 * Paints a label by hand: a filled background, then the text in its own colour. The setters store
 * a value and cause a repaint, and paintEvent reads the stored colours with the label's current
 * font and alignment.
 */
#include "ui/ColorLabel.h"

#include <QPainter>

namespace zelta {

// The palette is read once here, so a later palette change leaves both colours as they are.
ColorLabel::ColorLabel(QWidget* parent)
    : QLabel(parent), m_textColour(palette().color(QPalette::ButtonText)),
      m_backColour(palette().color(QPalette::Button))
{
    // paintEvent draws the text as typed, so the label must not take it for rich text either.
    setTextFormat(Qt::PlainText);
}

void ColorLabel::setBold(bool newBold)
{
    m_bold = newBold;
    QFont f = font();
    f.setWeight(m_bold ? QFont::Bold : QFont::Normal);
    setFont(f);
}

void ColorLabel::setTextColour(const QColor& colour)
{
    m_textColour = colour;
    update();
}

void ColorLabel::setBackColour(const QColor& colour)
{
    m_backColour = colour;
    update();
}

void ColorLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_backColour);
    p.setPen(m_textColour);
    p.setFont(font());
    const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
    // An alignment without a horizontal part, such as AlignVCenter alone, falls back to the left.
    int flags = static_cast<int>(horizontal ? horizontal : Qt::AlignLeft);
    if (alignment() & Qt::AlignVCenter) {
        flags |= Qt::AlignVCenter | Qt::TextSingleLine;
    } else {
        flags |= Qt::AlignTop | Qt::TextWordWrap;
    }
    p.drawText(rect(), flags, text());
}

} // namespace zelta
