#pragma once

#include <QByteArray>

struct CChartScene;
class QPainter;

// Draws the scene with QPainter (Qt GUI only, no window needed): on a widget or into a PNG.
class CChartPainter
{
public:
    explicit CChartPainter(const CChartScene& scene) : scene(scene) {}

    void Paint(QPainter& painter) const;
    // The picture as PNG bytes; empty when it could not be encoded.
    QByteArray Png() const;

private:
    const CChartScene& scene;
};
