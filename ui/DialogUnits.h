#pragma once

#include <QFont>
#include <QRect>

// Dialog units of a font: a quarter of its average character width across, an eighth of its
// character height down.
class DialogUnits
{
public:
    explicit DialogUnits(const QFont& font);

    int xPixels(int units) const { return (units * m_baseWidth + 2) / 4; }
    int yPixels(int units) const { return (units * m_baseHeight + 4) / 8; }
    QRect rect(int x, int y, int width, int height) const
    {
        return QRect(xPixels(x), yPixels(y), xPixels(width), yPixels(height));
    }

    int baseWidth() const { return m_baseWidth; }
    int baseHeight() const { return m_baseHeight; }

private:
    int m_baseWidth;
    int m_baseHeight;
};
