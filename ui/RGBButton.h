#pragma once

#include <QPixmap>
#include <QPushButton>

// A push-like check box showing one of two pictures: the highlighted one while it is checked, under
// the mouse or focused, the normal one otherwise.
class CRGBButton : public QPushButton
{
    Q_OBJECT

public:
    explicit CRGBButton(QWidget* parent = nullptr);

    // Shows normal and forgets any highlighting.
    void SetBitmaps(const QPixmap& hot, const QPixmap& normal);
    // Sets the check state and shows the picture that goes with it.
    void SetChecked(bool checked);

    const QPixmap& ShownBitmap() const { return shown; }
    bool IsHover() const { return hover; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Show(const QPixmap& picture);
    void Unhover();

    QPixmap hotBitmap;
    QPixmap normalBitmap;
    QPixmap shown;
    bool hover = false;
};
