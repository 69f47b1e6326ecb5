#include "ui/ScreenPixels.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace zelta {

namespace {

enum class Direction
{
    ToScreen,
    FromScreen
};

// A screen keeps its top-left corner in both systems; only distances from it are scaled.
QPoint convert(QPoint point, QScreen* screen, Direction direction)
{
    if (!screen) {
        return point;
    }
    const double ratio = screen->devicePixelRatio();
    const QPoint origin = screen->geometry().topLeft();
    const double factor = direction == Direction::ToScreen ? ratio : 1.0 / ratio;
    const QPoint offset = point - origin;
    return origin + QPoint(static_cast<int>(std::lround(offset.x() * factor)),
                           static_cast<int>(std::lround(offset.y() * factor)));
}

} // namespace

QPoint toScreenPixels(QPoint logical)
{
    QScreen* screen = QGuiApplication::screenAt(logical);
    return convert(logical, screen ? screen : QGuiApplication::primaryScreen(), Direction::ToScreen);
}

QPoint fromScreenPixels(QPoint pixels)
{
    // The screen that holds the point in screen pixels; with one screen or one scale, any will do.
    for (QScreen* screen : QGuiApplication::screens()) {
        const QPoint logical = convert(pixels, screen, Direction::FromScreen);
        if (screen->geometry().contains(logical)) {
            return logical;
        }
    }
    return convert(pixels, QGuiApplication::primaryScreen(), Direction::FromScreen);
}

} // namespace zelta
