#include "reports/ChartFile.h"

#include "platform/AtomicFile.h"
#include "reports/ChartPainter.h"
#include "reports/ChartScene.h"
#include "reports/ChartSvg.h"

namespace {

// The name's ending, letters compared in any case.
bool EndsWith(const std::string& path, std::string_view ending)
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

bool IsSvgPath(const std::string& path)
{
    return EndsWith(path, ".svg");
}

bool IsPngPath(const std::string& path)
{
    return EndsWith(path, ".png");
}

bool SaveChart(const CChartScene& scene, const std::string& path)
{
    std::string bytes;
    if (IsSvgPath(path)) {
        bytes = ChartSvg(scene);
    } else {
        const QByteArray png = CChartPainter(scene).Png();
        if (png.isEmpty()) {
            return false;
        }
        bytes.assign(png.constData(), static_cast<size_t>(png.size()));
    }
    CAtomicFile file;
    if (!file.Open(path) || !file.Write(bytes) || !file.Commit()) {
        file.Discard();
        return false;
    }
    return true;
}
