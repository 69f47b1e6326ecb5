#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include <vector>

namespace zelta {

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
    // Light lines over a fill, the second cue that tells projects apart once the colours repeat.
    enum class Hatch
    {
        None,
        Rows,
        Columns,
        Grid
    };
    struct Rect
    {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        QColor fill;
        QString tip; // shown on hover; empty for none
        Hatch hatch = Hatch::None;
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
        bool turned = false; // reads upwards, a quarter turn to the left about (x, y)
    };
    static ChartScene build(const ChartData& data);
    // The tip of the topmost shape at the point, empty when there is none.
    QString tipAt(int x, int y) const;

    static constexpr const char* fontFamily = "DejaVu Sans";
    // A hatch's lines lie within a square of hatchTile pixels that repeats from the picture's corner,
    // so the window, the PNG and the SVG hatch the same pixels.
    static constexpr int hatchTile = 6;
    static constexpr QColor hatchColour{0xFF, 0xFF, 0xFF};
    static std::vector<QRect> hatchLines(Hatch hatch);

    int width = 0;
    int height = 0;
    QColor background;
    std::vector<Rect> rects; // in drawing order; the grid lines are rectangles one pixel high
    std::vector<Text> texts; // drawn over the rectangles
};

} // namespace zelta
