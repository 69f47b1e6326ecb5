#pragma once

#include <QColor>
#include <QPoint>
#include <QRegion>
#include <QWidget>

namespace zelta {

// Base of the skinned main window: a borderless window shaped as a rectangle with stepped lower
// corners plus the pieces the derived class adds, painted with a dark caption band, a dark bottom
// band and a two-colour outline, and moved by dragging its background.
class SkinnedWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr QColor darkColour{0xAA, 0x00, 0x66};
    static constexpr QColor lightColour{0xDD, 0xD8, 0xCE};

    explicit SkinnedWindow(QWidget* parent = nullptr);

    // The window's shape for its current size: the rounded body joined with addShapeParts.
    QRegion shapeRegion();

protected:
    // Joins extra areas (window coordinates) to the shape by union.
    virtual void addShapeParts(QRegion& region) = 0;
    // Height s of the bottom band; the body's lower edge lies s / 4 above the window's bottom.
    virtual int bottomBandHeight() = 0;

    // Rebuilds the shape; runs on every size change.
    void updateShape();
    // Hands the move to the window system, or follows the mouse where it cannot take it.
    virtual void startDrag(QPoint globalPress);

    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    void setCaptionBandHeight(int height) { m_captionBandHeight = height; }

private:
    int m_captionBandHeight = 1;
    bool m_manualDrag = false;
    QPoint m_dragOffset;
};

} // namespace zelta
