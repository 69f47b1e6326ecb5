#include "reports/ChartSvg.h"

#include "reports/ChartScene.h"

#include <cstdio>

namespace {

std::string Colour(QRgb rgb)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
    return text;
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
            svg += shape + "><title>" + Escaped(rect.tip) + "</title></rect>\n";
        }
    }
    for (const CChartScene::Line& line : scene.lines) {
        svg += "<line x1=\"" + std::to_string(line.x1) + "\" y1=\"" + std::to_string(line.y1) + "\" x2=\"" +
               std::to_string(line.x2) + "\" y2=\"" + std::to_string(line.y2) + "\" stroke=\"" +
               Colour(line.colour) + "\" stroke-width=\"1\" shape-rendering=\"crispEdges\"/>\n";
    }
    for (const CChartScene::Text& text : scene.texts) {
        svg += "<text x=\"" + std::to_string(text.x) + "\" y=\"" + std::to_string(text.y) +
               "\" font-size=\"" + std::to_string(text.size) + "\" fill=\"" + Colour(text.colour) + "\"";
        if (text.anchor != CChartScene::Anchor::Start) {
            svg += std::string(" text-anchor=\"") + AnchorName(text.anchor) + "\"";
        }
        if (text.bold) {
            svg += " font-weight=\"bold\"";
        }
        svg += ">" + Escaped(text.text) + "</text>\n";
    }
    svg += "</svg>\n";
    return svg;
}
