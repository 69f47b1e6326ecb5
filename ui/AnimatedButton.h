#pragma once

#include <QPixmap>
#include <QPushButton>

#include <array>

namespace zelta {

// A button that shows one of eight pictures, leaving out one colour of them; stepping through the
// pictures animates it.
class AnimatedButton : public QPushButton
{
    Q_OBJECT

public:
    static constexpr int frameCount = 8;

    AnimatedButton(const std::array<int, frameCount>& bitmapIds, const QColor& transparentColour,
                   QWidget* parent = nullptr);

    // Ignored for n < 0; otherwise shows picture n mod 8 at once.
    void setFrame(int n);
    int currentFrame() const { return m_currentFrame; }
    // Grows the button to the pictures' size when it is smaller in either direction.
    bool fitToBitmap();

    int bitmapWidth() const { return m_bitmapWidth; }
    int bitmapHeight() const { return m_bitmapHeight; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<QPixmap, frameCount> m_frames;
    int m_bitmapWidth = 0;
    int m_bitmapHeight = 0;
    int m_currentFrame = 0;
    bool m_focusShown = false;
};

} // namespace zelta
