#include "reports/ChartSvg.h"

#include "reports/ChartScene.h"

namespace {

std::string Colour(const QColor& colour)
{
    return colour.name(QColor::HexRgb).toUpper().toStdString();
}

// Character data and attribute values; characters XML cannot carry become U+FFFD.
std::string Escaped(const QString& text)
{
    std::string out;
    for (const char c : text.toStdString()) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\n':
            out += "&#10;";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
                out += "\xEF\xBF\xBD";
            } else {
                out += c;
            }
        }
    }
    return out;
}

const char* AnchorName(CChartScene::Anchor anchor)
{
    switch (anchor) {
    case CChartScene::Anchor::Middle:
        return "middle";
    case CChartScene::Anchor::End:
        return "end";
    case CChartScene::Anchor::Start:
        break;
    }
    return "start";
}

} // namespace

std::string ChartSvg(const CChartScene& scene)
{
    const std::string width = std::to_string(scene.width);
    const std::string height = std::to_string(scene.height);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height +
                      "\" font-family=\"" + CChartScene::fontFamily + ", sans-serif\">\n";
    svg += "<rect width=\"" + width + "\" height=\"" + height + "\" fill=\"" + Colour(scene.background) +
           "\"/>\n";
    for (const CChartScene::Rect& rect : scene.rects) {
        std::string shape = "<rect x=\"" + std::to_string(rect.x) + "\" y=\"" + std::to_string(rect.y) +
                            "\" width=\"" + std::to_string(rect.width) + "\" height=\"" +
                            std::to_string(rect.height) + "\" fill=\"" + Colour(rect.fill) + "\"";
        if (rect.tip.isEmpty()) {
            svg += shape + "/>\n";
        } else {
            svg += shape;
            svg += "><title>";
            svg += Escaped(rect.tip);
            svg += "</title></rect>\n";
        }
    }
    for (const CChartScene::Text& text : scene.texts) {
        svg += "<text x=\"" + std::to_string(text.x) + "\" y=\"" + std::to_string(text.y) +
               "\" font-size=\"" + std::to_string(text.size) + "\" fill=\"" + Colour(text.colour) + "\"";
        if (text.anchor != CChartScene::Anchor::Start) {
            svg += " text-anchor=\"";
            svg += AnchorName(text.anchor);
            svg += '"';
        }
        if (text.bold) {
            svg += " font-weight=\"bold\"";
        }
        svg += '>';
        svg += Escaped(text.text);
        svg += "</text>\n";
    }
    svg += "</svg>\n";
    return svg;
}
