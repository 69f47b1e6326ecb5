#include "reports/ChartPainter.h"

#include "reports/ChartScene.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

void CChartPainter::Paint(QPainter& painter) const
{
    painter.fillRect(0, 0, scene.width, scene.height, scene.background);
    for (const CChartScene::Rect& rect : scene.rects) {
        painter.fillRect(rect.x, rect.y, rect.width, rect.height, rect.fill);
    }
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const CChartScene::Text& text : scene.texts) {
        QFont font(CChartScene::fontFamily);
        font.setPixelSize(text.size);
        font.setBold(text.bold);
        painter.setFont(font);
        painter.setPen(text.colour);
        int x = text.x;
        if (text.anchor != CChartScene::Anchor::Start) {
            const int advance = QFontMetrics(font).horizontalAdvance(text.text);
            x -= text.anchor == CChartScene::Anchor::Middle ? advance / 2 : advance;
        }
        painter.drawText(x, text.y, text.text);
    }
}

QByteArray CChartPainter::Png() const
{
    QImage image(scene.width, scene.height, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        Paint(painter);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        return {};
    }
    return bytes;
}
