#include "ui/ColorLabel.h"

#include <QPainter>

CColorLabel::CColorLabel(QWidget* parent)
    : QLabel(parent), textColour(palette().color(QPalette::ButtonText)),
      backColour(palette().color(QPalette::Button))
{
    setTextFormat(Qt::PlainText);
}

void CColorLabel::SetBold(bool newBold, bool redraw)
{
    bold = newBold;
    QFont f = font();
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    setFont(f);
    if (redraw) {
        repaint();
    }
}

void CColorLabel::SetTextColour(const QColor& colour, bool redraw)
{
    textColour = colour;
    if (redraw) {
        repaint();
    }
}

void CColorLabel::SetBackColour(const QColor& colour, bool redraw)
{
    backColour = colour;
    if (redraw) {
        repaint();
    }
}

void CColorLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), backColour);
    p.setPen(textColour);
    p.setFont(font());
    const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
    int flags = static_cast<int>(horizontal ? horizontal : Qt::AlignLeft);
    if (alignment() & Qt::AlignVCenter) {
        flags |= Qt::AlignVCenter | Qt::TextSingleLine;
    } else {
        flags |= Qt::AlignTop | Qt::TextWordWrap;
    }
    p.drawText(rect(), flags, text());
}
