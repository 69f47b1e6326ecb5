#pragma once

#include <QPixmap>
#include <QPushButton>

#include <array>

// A button that shows one of eight pictures, leaving out one colour of them; stepping through the
// pictures animates it.
class COwnerDrawButton : public QPushButton
{
    Q_OBJECT

public:
    static constexpr int FRAME_COUNT = 8;

    COwnerDrawButton(const std::array<int, FRAME_COUNT>& bitmapIds, const QColor& transparentColour,
                     QWidget* parent = nullptr);

    // Ignored for n < 0; otherwise shows picture n mod 8 at once.
    void SetFrame(int n);
    int CurrentFrame() const { return currentFrame; }
    // Grows the button to the pictures' size when it is smaller in either direction.
    bool FitToBitmap();

    int BitmapWidth() const { return bitmapWidth; }
    int BitmapHeight() const { return bitmapHeight; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<QPixmap, FRAME_COUNT> frames;
    int bitmapWidth = 0;
    int bitmapHeight = 0;
    int currentFrame = 0;
    bool focusShown = false;
};
