/*
 * Paints the caption button pixel by pixel in place of the style: background first, then the
 * symbol for its role, then the frame over both.
 */
#include "ui/HeaderButton.h"

#include "ui/PixelLine.h"

#include <QPainter>

#include <algorithm>

namespace zelta {

HeaderButton::HeaderButton(Role role, QWidget* parent) : QPushButton(parent), m_role(role) {}

void HeaderButton::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    const int c = std::min(w, h);
    // The symbol's side is kept odd: a 20 by 20 button gives 14, so d becomes 13, x0 is 3 and x1
    // is 16.
    int d = c - 6;
    if (d % 2 == 0) {
        d = c - 7;
    }
    const int x0 = static_cast<int>((w - d) * 0.5);
    const int x1 = x0 + d;
    const int y0 = static_cast<int>((h - d) * 0.5);
    const int y1 = y0 + d;

    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    p.setPen(QPen(Qt::black, 1));
    if (m_role == Role::Close) {
        // Three parallel lines thicken each diagonal. drawLineTo leaves out its end point, so each
        // end is given one pixel beyond the last one painted.
        drawLineTo(p, {x0 - 1, y0 - 1}, {x1, y1});
        drawLineTo(p, {x0, y0 - 1}, {x1, y1 - 1});
        drawLineTo(p, {x0 - 1, y0}, {x1 - 1, y1});
        drawLineTo(p, {x0 - 1, y1 - 1}, {x1, y0 - 2});
        drawLineTo(p, {x0, y1 - 1}, {x1, y0 - 1});
        drawLineTo(p, {x0 - 1, y1 - 2}, {x1 - 1, y0 - 2});
    } else {
        p.fillRect(QRect(x0 - 1, y0 + d - 3, d + 1, 3), Qt::black);
    }

    // Swapping the two colours makes the frame look sunken while the button is pressed.
    const QColor topLeft = isDown() ? Qt::black : Qt::white;
    const QColor bottomRight = isDown() ? Qt::white : Qt::black;
    p.fillRect(QRect(0, 0, w - 1, 1), topLeft);
    p.fillRect(QRect(0, 0, 1, h - 1), topLeft);
    p.fillRect(QRect(w - 1, 0, 1, h), bottomRight);
    p.fillRect(QRect(0, h - 1, w, 1), bottomRight);
}

} // namespace zelta
