#pragma once

#include <QByteArray>

class QPainter;

namespace zelta {

struct ChartScene;

// Draws the scene with QPainter (Qt GUI only, no window needed): on a widget or into a PNG.
class ChartPainter
{
public:
    explicit ChartPainter(const ChartScene& scene) : m_scene(scene) {}

    void paint(QPainter& painter) const;
    // The picture as PNG bytes; empty when it could not be encoded.
    QByteArray png() const;

private:
    const ChartScene& m_scene;
};

} // namespace zelta
