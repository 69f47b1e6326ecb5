#pragma once

#include <QFont>
#include <QRect>

// Dialog units of a font: a quarter of its average character width across, an eighth of its
// character height down.
class CDialogUnits
{
public:
    explicit CDialogUnits(const QFont& font);

    int X(int units) const { return (units * baseWidth + 2) / 4; }
    int Y(int units) const { return (units * baseHeight + 4) / 8; }
    QRect Rect(int x, int y, int width, int height) const { return QRect(X(x), Y(y), X(width), Y(height)); }

    int BaseWidth() const { return baseWidth; }
    int BaseHeight() const { return baseHeight; }

private:
    int baseWidth;
    int baseHeight;
};
