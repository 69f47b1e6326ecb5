/*
 * Draws a scene's background, then its rectangles in order, then its texts, with a QPainter
 * supplied by the caller or by png, which paints into an image and encodes it.
 */
#include "reports/qt/ChartPainter.h"

#include "reports/qt/ChartScene.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <map>

namespace zelta {

namespace {

// One tile of the hatch's lines on a clear ground; as a brush it repeats from the painter's origin.
QBrush hatchBrush(ChartScene::Hatch hatch)
{
    QImage tile(ChartScene::hatchTile, ChartScene::hatchTile, QImage::Format_ARGB32);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    for (const QRect& line : ChartScene::hatchLines(hatch)) {
        painter.fillRect(line, ChartScene::hatchColour);
    }
    painter.end();
    return QBrush(tile);
}

} // namespace

void ChartPainter::paint(QPainter& painter) const
{
    painter.fillRect(0, 0, m_scene.width, m_scene.height, m_scene.background);
    // Brushes are made on first use and shared by later rectangles of the same hatch within this
    // call.
    std::map<ChartScene::Hatch, QBrush> hatches;
    for (const ChartScene::Rect& rect : m_scene.rects) {
        painter.fillRect(rect.x, rect.y, rect.width, rect.height, rect.fill);
        if (rect.hatch != ChartScene::Hatch::None) {
            auto brush = hatches.find(rect.hatch);
            if (brush == hatches.end()) {
                brush = hatches.emplace(rect.hatch, hatchBrush(rect.hatch)).first;
            }
            // The tile is clear between its lines, so the plain fill has to come first to show
            // through.
            painter.fillRect(rect.x, rect.y, rect.width, rect.height, brush->second);
        }
    }
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const ChartScene::Text& text : m_scene.texts) {
        QFont font(ChartScene::fontFamily);
        font.setPixelSize(text.size);
        font.setBold(text.bold);
        painter.setFont(font);
        painter.setPen(text.colour);
        int shift = 0;
        if (text.anchor != ChartScene::Anchor::Start) {
            const int advance = QFontMetrics(font).horizontalAdvance(text.text);
            // Qt draws from the left end of the text, so the anchor becomes a shift back along the
            // baseline: an advance of 41 gives 20 for Middle and 41 for End.
            shift = text.anchor == ChartScene::Anchor::Middle ? advance / 2 : advance;
        }
        if (text.turned) {
            painter.save();
            // After the turn the local x axis points up the picture, so the same shift moves the
            // text along its turned baseline.
            painter.translate(text.x, text.y);
            painter.rotate(-90);
            painter.drawText(-shift, 0, text.text);
            painter.restore();
        } else {
            painter.drawText(text.x - shift, text.y, text.text);
        }
    }
}

QByteArray ChartPainter::png() const
{
    QImage image(m_scene.width, m_scene.height, QImage::Format_RGB32);
    {
        // The inner block ends the painter before the image is saved.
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

} // namespace zelta
