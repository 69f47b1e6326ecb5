/*
 * Tells a chart's file kind by comparing the end of its path with a fixed ending.
 */
#include "reports/ChartPath.h"

#include <string_view>

namespace zelta {

namespace {

// Only the path's letters are lowered, and only A to Z, so ending must be given in lower case.
bool endsWith(const std::string& path, std::string_view ending)
{
    if (path.size() < ending.size()) {
        return false;
    }
    std::string end = path.substr(path.size() - ending.size());
    for (char& c : end) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return end == ending;
}

} // namespace

bool isSvgPath(const std::string& path)
{
    return endsWith(path, ".svg");
}

bool isPngPath(const std::string& path)
{
    return endsWith(path, ".png");
}

} // namespace zelta
