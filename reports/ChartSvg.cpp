/*
 * Writes a chart scene as one SVG text: a header, the background, then the rectangles and the
 * texts in the scene's order, so later shapes cover earlier ones. Tips and labels pass through
 * escaped() before they join the markup, while numbers and colours go in as they are. No text is
 * measured; aligning it is left to the viewer through text-anchor.
 */
#include "reports/ChartSvg.h"

#include "reports/ChartScene.h"

namespace {

std::string colour(const QColor& colour)
{
    // HexRgb leaves out the alpha, so #1a2b3c comes out as #1A2B3C.
    return colour.name(QColor::HexRgb).toUpper().toStdString();
}

// Character data and attribute values; characters XML cannot carry become U+FFFD.
std::string escaped(const QString& text)
{
    std::string out;
    // Going byte by byte is enough: in UTF-8 the bytes of a longer character are 0x80 or above and
    // match no case here.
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
        // A bare line feed in an attribute would be read back as a space; the reference keeps it.
        case '\n':
            out += "&#10;";
            break;
        default:
            // Without the cast a signed char such as 0xD0 would be negative and pass for a control
            // character.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
                out += "\xEF\xBF\xBD";
            } else {
                out += c;
            }
        }
    }
    return out;
}

const char* anchorName(ChartScene::Anchor anchor)
{
    switch (anchor) {
    case ChartScene::Anchor::Middle:
        return "middle";
    case ChartScene::Anchor::End:
        return "end";
    case ChartScene::Anchor::Start:
        break;
    }
    return "start";
}

} // namespace

std::string chartSvg(const ChartScene& scene)
{
    const std::string width = std::to_string(scene.width);
    const std::string height = std::to_string(scene.height);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height +
                      "\" font-family=\"" + ChartScene::fontFamily + ", sans-serif\">\n";
    svg += "<rect width=\"" + width + "\" height=\"" + height + "\" fill=\"" + colour(scene.background) +
           "\"/>\n";
    for (const ChartScene::Rect& rect : scene.rects) {
        std::string shape = "<rect x=\"" + std::to_string(rect.x) + "\" y=\"" + std::to_string(rect.y) +
                            "\" width=\"" + std::to_string(rect.width) + "\" height=\"" +
                            std::to_string(rect.height) + "\" fill=\"" + colour(rect.fill) + "\"";
        // A tip becomes a title child, which browsers show on hover; without one the element
        // closes itself.
        if (rect.tip.isEmpty()) {
            svg += shape + "/>\n";
        } else {
            svg += shape;
            svg += "><title>";
            svg += escaped(rect.tip);
            svg += "</title></rect>\n";
        }
    }
    for (const ChartScene::Text& text : scene.texts) {
        svg += "<text x=\"" + std::to_string(text.x) + "\" y=\"" + std::to_string(text.y) +
               "\" font-size=\"" + std::to_string(text.size) + "\" fill=\"" + colour(text.colour) + "\"";
        // SVG's default anchor is start, so it is left out.
        if (text.anchor != ChartScene::Anchor::Start) {
            svg += " text-anchor=\"";
            svg += anchorName(text.anchor);
            svg += '"';
        }
        if (text.bold) {
            svg += " font-weight=\"bold\"";
        }
        svg += '>';
        svg += escaped(text.text);
        svg += "</text>\n";
    }
    svg += "</svg>\n";
    return svg;
}
