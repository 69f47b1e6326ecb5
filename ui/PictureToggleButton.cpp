#include "ui/PictureToggleButton.h"

#include <QCursor>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>

namespace zelta {

PictureToggleButton::PictureToggleButton(QWidget* parent) : QPushButton(parent)
{
    setCheckable(true);
    setMouseTracking(true);
}

void PictureToggleButton::setBitmaps(const QPixmap& hot, const QPixmap& normal)
{
    m_hotBitmap = hot;
    m_normalBitmap = normal;
    showPicture(m_normalBitmap);
    m_hover = false;
}

void PictureToggleButton::showChecked(bool checked)
{
    setChecked(checked);
    showPicture(checked ? m_hotBitmap : m_normalBitmap);
}

void PictureToggleButton::showPicture(const QPixmap& picture)
{
    m_shown = picture;
    setIcon(picture.isNull() ? QIcon() : QIcon(picture));
    if (!picture.isNull()) {
        setIconSize(picture.size());
    }
}

void PictureToggleButton::mouseMoveEvent(QMouseEvent* event)
{
    QPushButton::mouseMoveEvent(event);
    if (rect().contains(event->position().toPoint())) {
        if (!m_hover) {
            showPicture(m_hotBitmap);
            m_hover = true;
        }
    } else {
        unhover();
    }
}

void PictureToggleButton::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    unhover();
}

void PictureToggleButton::unhover()
{
    if (m_hover) {
        showPicture(isChecked() ? m_hotBitmap : m_normalBitmap);
        m_hover = false;
    }
}

void PictureToggleButton::focusInEvent(QFocusEvent* event)
{
    QPushButton::focusInEvent(event);
    // Focus that comes back with the window or from a closed menu is no sign of the user's
    // attention: the button lights up again only if the pointer is over it.
    const Qt::FocusReason reason = event->reason();
    if ((reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) &&
        !rect().contains(mapFromGlobal(QCursor::pos()))) {
        return;
    }
    showPicture(m_hotBitmap);
    m_hover = true;
}

void PictureToggleButton::focusOutEvent(QFocusEvent* event)
{
    QPushButton::focusOutEvent(event);
    if (!isChecked()) {
        showPicture(m_normalBitmap);
    }
    m_hover = false;
}

void PictureToggleButton::paintEvent(QPaintEvent* event)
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

} // namespace zelta
