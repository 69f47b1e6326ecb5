/*
 * Walks the line with Bresenham's integer method, collects its pixels and draws them in one call.
 */
#include "ui/PixelLine.h"

#include <QPainter>

#include <cstdlib>
#include <vector>

namespace zelta {

void drawLineTo(QPainter& painter, QPoint from, QPoint to)
{
    int x = from.x();
    int y = from.y();
    const int dx = std::abs(to.x() - x);
    const int dy = -std::abs(to.y() - y);
    const int sx = x < to.x() ? 1 : -1;
    const int sy = y < to.y() ? 1 : -1;
    // From 0,0 to 3,1 the error starts at 3 - 1 = 2, and the loop collects 0,0, then 1,0, then
    // 2,1, stopping at the end point.
    int error = dx + dy;
    std::vector<QPoint> points;
    while (x != to.x() || y != to.y()) {
        points.emplace_back(x, y);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
    if (!points.empty()) {
        // Antialiasing could blur single points, so it is off while drawing and then put back as
        // the caller had it.
        const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.drawPoints(points.data(), static_cast<int>(points.size()));
        painter.setRenderHint(QPainter::Antialiasing, antialiased);
    }
}

} // namespace zelta
