/*
 * Writes a scene as a standalone SVG document: the opening tag and background, pattern definitions
 * for hatched fills, the rectangles, then the texts. A hatched rectangle refers to its pattern by
 * the id that patternId derives from hatch and colour, so definition and use agree without a
 * shared table. Positions are whole pixels and colours hex codes, so equal scenes give equal
 * bytes.
 */
#include "reports/qt/ChartSvg.h"

#include "reports/qt/ChartScene.h"

#include <set>

namespace zelta {

namespace {

std::string colour(const QColor& colour)
{
    return colour.name(QColor::HexRgb).toUpper().toStdString();
}

// Character data and attribute values; characters XML cannot carry become U+FFFD.
std::string escaped(const QString& text)
{
    std::string out;
    // The text is walked as UTF-8 bytes. Those of multi-byte characters are 0x80 and above and
    // pass unchanged, but only thanks to the cast below: where char is signed they would compare
    // as negative and be replaced.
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
            // A reference instead of a raw line break, since XML parsers turn raw breaks in
            // attribute values into spaces.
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

std::string patternId(const ChartScene::Rect& rect)
{
    // Rows over #AA0066 gives "hatch1-AA0066"; substr drops the "#".
    return "hatch" + std::to_string(static_cast<int>(rect.hatch)) + "-" + colour(rect.fill).substr(1);
}

// A pattern for each hatched fill, in the order of first use; tiled from the picture's corner as the
// painter's brush is.
std::string hatchPatterns(const ChartScene& scene)
{
    std::set<std::string> defined;
    std::string defs;
    for (const ChartScene::Rect& rect : scene.rects) {
        // insert reports false for an id already present, so rectangles of the same hatch and
        // colour share one definition.
        if (rect.hatch == ChartScene::Hatch::None || !defined.insert(patternId(rect)).second) {
            continue;
        }
        const std::string tile = std::to_string(ChartScene::hatchTile);
        // An SVG shape takes a single fill, so the ground colour goes into the tile beneath the
        // lines, where the painter fills twice instead.
        defs += "<pattern id=\"" + patternId(rect) + "\" width=\"" + tile + "\" height=\"" + tile +
                "\" patternUnits=\"userSpaceOnUse\"><rect width=\"" + tile + "\" height=\"" + tile +
                "\" fill=\"" + colour(rect.fill) + "\"/>";
        for (const QRect& line : ChartScene::hatchLines(rect.hatch)) {
            defs += "<rect x=\"" + std::to_string(line.x()) + "\" y=\"" + std::to_string(line.y()) +
                    "\" width=\"" + std::to_string(line.width()) + "\" height=\"" +
                    std::to_string(line.height()) + "\" fill=\"" + colour(ChartScene::hatchColour) + "\"/>";
        }
        defs += "</pattern>\n";
    }
    return defs.empty() ? defs : "<defs>\n" + defs + "</defs>\n";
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
    svg += hatchPatterns(scene);
    for (const ChartScene::Rect& rect : scene.rects) {
        const std::string fill =
            rect.hatch == ChartScene::Hatch::None ? colour(rect.fill) : "url(#" + patternId(rect) + ")";
        std::string shape = "<rect x=\"" + std::to_string(rect.x) + "\" y=\"" + std::to_string(rect.y) +
                            "\" width=\"" + std::to_string(rect.width) + "\" height=\"" +
                            std::to_string(rect.height) + "\" fill=\"" + fill + "\"";
        // A title element inside the shape is what browsers show on hover; shapes without a tip
        // are closed at once.
        if (rect.tip.isEmpty()) {
            svg += shape + "/>\n";
        } else {
            svg += shape;
            svg += "><title>";
            svg += escaped(rect.tip);
            svg += "</title></rect>\n";
        }
    }
    // The texts let the pointer through, so a name or a total over a shape still shows the shape's tip.
    svg += "<g pointer-events=\"none\">\n";
    for (const ChartScene::Text& text : scene.texts) {
        const std::string x = std::to_string(text.x);
        const std::string y = std::to_string(text.y);
        svg += "<text x=\"" + x + "\" y=\"" + y + "\" font-size=\"" + std::to_string(text.size) +
               "\" fill=\"" + colour(text.colour) + "\"";
        if (text.turned) {
            // Positive SVG angles turn clockwise, so -90 makes the text read upwards, and giving x
            // and y as the centre keeps its starting point in place.
            svg += " transform=\"rotate(-90 " + x + " " + y + ")\"";
        }
        // Start is the SVG default and can be left out.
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
    svg += "</g>\n</svg>\n";
    return svg;
}

} // namespace zelta
