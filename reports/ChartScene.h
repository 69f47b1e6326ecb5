#pragma once

#include <QColor>
#include <QString>

#include <vector>

struct ChartData;

// The chart as plain shapes in whole pixels, laid out without measuring any text, so the window,
// the PNG and the SVG show the same picture and the SVG's bytes depend on nothing but the data.
struct ChartScene
{
    enum class Anchor
    {
        Start,
        Middle,
        End
    };
    struct Rect
    {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        QColor fill;
        QString tip; // shown on hover; empty for none
    };
    struct Text
    {
        int x = 0;
        int y = 0; // the baseline
        QString text;
        int size = 12; // pixels
        bool bold = false;
        Anchor anchor = Anchor::Start;
        QColor colour;
    };
    static ChartScene build(const ChartData& data);
    // The tip of the topmost shape at the point, empty when there is none.
    QString tipAt(int x, int y) const;

    static constexpr const char* fontFamily = "DejaVu Sans";

    int width = 0;
    int height = 0;
    QColor background;
    std::vector<Rect> rects; // in drawing order; the grid lines are rectangles one pixel high
    std::vector<Text> texts; // drawn over the rectangles
};
