/*
 * Shows a chart scene in a widget fixed to the scene's size, so pointer positions serve directly
 * as scene coordinates when looking for tips.
 */
#include "reports/qt/ChartCanvas.h"

#include "reports/qt/ChartPainter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace zelta {

ChartCanvas::ChartCanvas(ChartScene scene, QWidget* parent) : QWidget(parent), m_scene(std::move(scene))
{
    setFixedSize(this->m_scene.width, this->m_scene.height);
    // Without tracking, Qt reports moves only while a button is held, and plain hovering would
    // show no tip.
    setMouseTracking(true);
}

QSize ChartCanvas::sizeHint() const
{
    return QSize(m_scene.width, m_scene.height);
}

void ChartCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    ChartPainter(m_scene).paint(painter);
}

void ChartCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const QString tip = m_scene.tipAt(point.x(), point.y());
    if (tip.isEmpty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(event->globalPosition().toPoint(), tip, this);
    }
}

void ChartCanvas::leaveEvent(QEvent*)
{
    QToolTip::hideText();
}

} // namespace zelta
