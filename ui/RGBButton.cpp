#include "ui/RGBButton.h"

#include <QMouseEvent>
#include <QPainter>

CRGBButton::CRGBButton(QWidget* parent) : QPushButton(parent)
{
    setCheckable(true);
    setMouseTracking(true);
}

void CRGBButton::SetBitmaps(const QPixmap& hot, const QPixmap& normal)
{
    hotBitmap = hot;
    normalBitmap = normal;
    Show(normalBitmap);
    hover = false;
}

void CRGBButton::SetChecked(bool checked)
{
    setChecked(checked);
    Show(checked ? hotBitmap : normalBitmap);
}

void CRGBButton::Show(const QPixmap& picture)
{
    shown = picture;
    setIcon(picture.isNull() ? QIcon() : QIcon(picture));
    if (!picture.isNull()) {
        setIconSize(picture.size());
    }
}

void CRGBButton::mouseMoveEvent(QMouseEvent* event)
{
    QPushButton::mouseMoveEvent(event);
    if (rect().contains(event->position().toPoint())) {
        if (!hover) {
            Show(hotBitmap);
            hover = true;
        }
    } else {
        Unhover();
    }
}

void CRGBButton::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    Unhover();
}

void CRGBButton::Unhover()
{
    if (hover) {
        Show(isChecked() ? hotBitmap : normalBitmap);
        hover = false;
    }
}

void CRGBButton::focusInEvent(QFocusEvent* event)
{
    QPushButton::focusInEvent(event);
    Show(hotBitmap);
    hover = true;
}

void CRGBButton::focusOutEvent(QFocusEvent* event)
{
    QPushButton::focusOutEvent(event);
    if (!isChecked()) {
        Show(normalBitmap);
    }
    hover = false;
}

void CRGBButton::paintEvent(QPaintEvent* event)
{
    // The style rounds a button's corners and leaves them unpainted; where the button hangs below
    // the window's body, its whole rectangle belongs to the window's shape, and the corners would
    // show the window's band colour as specks. The button owns its rectangle up to the corners.
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().button());
    }
    QPushButton::paintEvent(event);
}
