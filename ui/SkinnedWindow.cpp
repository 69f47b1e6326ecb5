#include "ui/SkinnedWindow.h"

#include "ui/PixelLine.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>
#include <cstdlib>

namespace zelta {

namespace {

// A region rectangle given by its edges; reversed edges name the row or column between them.
QRect edgeRect(int left, int top, int right, int bottom)
{
    return QRect(std::min(left, right), std::min(top, bottom), std::abs(right - left),
                 std::abs(bottom - top));
}

enum class Stair
{
    Short,
    Long
};

// The strokes that follow the stair of the rounded lower corners.
void drawCornerStrokes(QPainter& p, int l, int r, int c, Stair stair)
{
    const bool longForm = stair == Stair::Long;
    const int e = longForm ? c + 8 : c;
    auto pair = [&](int dx0, int y0, int dx1, int y1) {
        drawLineTo(p, QPoint(l + dx0, y0), QPoint(l + dx1, y1));
        drawLineTo(p, QPoint(r - dx0, y0), QPoint(r - dx1, y1));
    };
    pair(1, c - 8, 1, e - 6);
    pair(2, c - 6, 2, e - 4);
    pair(3, c - 4, 3, e - 3);
    pair(4, c - 3, 6, c - 3);
    if (longForm) {
        pair(4, c - 2, 6, c - 2);
    }
    pair(6, c - 2, 8, c - 2);
}

} // namespace

SkinnedWindow::SkinnedWindow(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {}

QRegion SkinnedWindow::shapeRegion()
{
    const int w = width();
    const int a = height() - bottomBandHeight() / 4;
    // Insets of the eight rows above a, from row a - 8 down to row a - 1.
    static const int insets[8] = {1, 1, 2, 2, 3, 4, 6, 8};
    QRegion region;
    for (int i = 0; i < 8; ++i) {
        const int row = a - 8 + i;
        region += edgeRect(insets[i], row + 1, w - insets[i], row);
    }
    region += edgeRect(0, 0, w, a - 8);
    addShapeParts(region);
    return region;
}

void SkinnedWindow::updateShape()
{
    setMask(shapeRegion());
    update();
}

void SkinnedWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateShape();
}

void SkinnedWindow::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    const int w = width();
    const int h = height();
    const int s = bottomBandHeight();
    const int q = s / 4;
    const QColor dark = darkColour;
    const QColor light = lightColour;

    QPainter p(this);
    p.fillRect(QRect(0, q + h - s, w, h), dark);
    p.fillRect(QRect(0, 0, w, m_captionBandHeight), dark);
    // Every stroke below lies within ten pixels of the sides, on the top row or on the bottom
    // band's edge, and the painter clips to the region: a repaint of a control inside (the web
    // button turns ten times a second) would draw them pixel by pixel for nothing.
    if (QRect(10, 1, w - 20, h - q - 2).contains(event->region().boundingRect())) {
        return;
    }

    p.setPen(QPen(dark, 1));
    drawLineTo(p, QPoint(1, 0), QPoint(1, h));
    drawLineTo(p, QPoint(w - 2, 0), QPoint(w - 2, h));
    drawCornerStrokes(p, 1, w - 2, q + h - s + 1, Stair::Long);

    p.setPen(QPen(light, 1));
    drawLineTo(p, QPoint(0, 0), QPoint(0, h));
    drawLineTo(p, QPoint(w - 1, 0), QPoint(w - 1, h));
    drawLineTo(p, QPoint(0, 0), QPoint(w, 0));
    drawLineTo(p, QPoint(0, h - q - 1), QPoint(w, h - q - 1));
    drawCornerStrokes(p, 0, w - 1, h - q, Stair::Short);
}

void SkinnedWindow::mousePressEvent(QMouseEvent* event)
{
    // Presses on child controls stay with them; only the background itself arrives here.
    if (event->button() == Qt::LeftButton) {
        startDrag(event->globalPosition().toPoint());
    }
    QWidget::mousePressEvent(event);
}

void SkinnedWindow::startDrag(QPoint globalPress)
{
    if (windowHandle() && windowHandle()->startSystemMove()) {
        return;
    }
    m_manualDrag = true;
    m_dragOffset = globalPress - frameGeometry().topLeft();
}

void SkinnedWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (m_manualDrag && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPosition().toPoint() - m_dragOffset);
    }
    QWidget::mouseMoveEvent(event);
}

void SkinnedWindow::mouseReleaseEvent(QMouseEvent* event)
{
    m_manualDrag = false;
    QWidget::mouseReleaseEvent(event);
}

} // namespace zelta
