#pragma once

#include <string>

namespace zelta {

struct ChartScene;

// The scene as an SVG document, written by hand: whole-pixel shapes and plain text elements in a
// fixed order, so the same scene always gives the same bytes. A shape with a tip carries it as
// its title, which viewers show on hover.
std::string chartSvg(const ChartScene& scene);

} // namespace zelta
