/*
 * Turns a chart scene into SVG or PNG bytes, chosen by the path's ending, and writes them through
 * an atomic file.
 */
#include "reports/ChartFile.h"

#include "platform/AtomicFile.h"
#include "reports/ChartPainter.h"
#include "reports/ChartScene.h"
#include "reports/ChartSvg.h"

bool SaveChart(const CChartScene& scene, const std::string& path)
{
    std::string bytes;
    if (IsSvgPath(path)) {
        bytes = ChartSvg(scene);
    } else {
        const QByteArray png = CChartPainter(scene).Png();
        // Failed encoding ends here, before a file is opened.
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
