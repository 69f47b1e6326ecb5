/*
 * Draws a chart scene with QPainter, and makes the PNG by the same drawing on an image in memory.
 */
#include "reports/ChartPainter.h"

#include "reports/ChartScene.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

void ChartPainter::paint(QPainter& painter) const
{
    // A new QImage starts with undefined pixels, so this fill must cover the whole picture.
    painter.fillRect(0, 0, m_scene.width, m_scene.height, m_scene.background);
    for (const ChartScene::Rect& rect : m_scene.rects) {
        painter.fillRect(rect.x, rect.y, rect.width, rect.height, rect.fill);
    }
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const ChartScene::Text& text : m_scene.texts) {
        QFont font(ChartScene::fontFamily);
        font.setPixelSize(text.size);
        font.setBold(text.bold);
        painter.setFont(font);
        painter.setPen(text.colour);
        int x = text.x;
        // drawText starts at the left end, so the other anchors move x back: with an advance of 41
        // at x 100, Middle starts at 80 and End at 59.
        if (text.anchor != ChartScene::Anchor::Start) {
            const int advance = QFontMetrics(font).horizontalAdvance(text.text);
            x -= text.anchor == ChartScene::Anchor::Middle ? advance / 2 : advance;
        }
        painter.drawText(x, text.y, text.text);
    }
}

QByteArray ChartPainter::png() const
{
    QImage image(m_scene.width, m_scene.height, QImage::Format_RGB32);
    {
        // The painter has to end before the image is encoded, hence the scope.
        QPainter painter(&image);
        paint(painter);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        return {};
    }
    return bytes;
}
