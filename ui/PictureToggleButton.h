#pragma once

#include <QPixmap>
#include <QPushButton>

namespace zelta {

// A push-like check box showing one of two pictures: the highlighted one while it is checked, under
// the mouse or focused, the normal one otherwise.
class PictureToggleButton : public QPushButton
{
    Q_OBJECT

public:
    explicit PictureToggleButton(QWidget* parent = nullptr);

    // Shows normal and forgets any highlighting.
    void setBitmaps(const QPixmap& hot, const QPixmap& normal);
    // Sets the check state and shows the picture that goes with it.
    void showChecked(bool checked);

    const QPixmap& shownBitmap() const { return m_shown; }
    bool isHover() const { return m_hover; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showPicture(const QPixmap& picture);
    void unhover();

    QPixmap m_hotBitmap;
    QPixmap m_normalBitmap;
    QPixmap m_shown;
    bool m_hover = false;
};

} // namespace zelta
