/*
 * Shows a chart scene as a widget of fixed size. Painting and tips both work from the same stored
 * scene, so the tip matches the bar under the pointer.
 */
#include "reports/ChartCanvas.h"

#include "reports/ChartPainter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

CChartCanvas::CChartCanvas(CChartScene scene, QWidget* parent) : QWidget(parent), scene(std::move(scene))
{
    // Needs this->, because the plain name is the parameter, already moved from.
    setFixedSize(this->scene.width, this->scene.height);
    // Without tracking, Qt reports moves only while a button is pressed.
    setMouseTracking(true);
}

QSize CChartCanvas::sizeHint() const
{
    return QSize(scene.width, scene.height);
}

void CChartCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    CChartPainter(scene).Paint(painter);
}

void CChartCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const QString tip = scene.TipAt(point.x(), point.y());
    if (tip.isEmpty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(event->globalPosition().toPoint(), tip, this);
    }
}

void CChartCanvas::leaveEvent(QEvent*)
{
    QToolTip::hideText();
}
