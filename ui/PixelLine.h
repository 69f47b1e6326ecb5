#pragma once

#include <QPoint>

class QPainter;

namespace zelta {

// A one-pixel line from one point to the other in the painter's pen colour, leaving out the end
// point itself. The skin's strokes are counted in pixels this way, so a line that stops one pixel
// short of a corner must not reach it.
void drawLineTo(QPainter& painter, QPoint from, QPoint to);

} // namespace zelta
