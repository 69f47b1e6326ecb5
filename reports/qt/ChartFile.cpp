/*
 * Renders the whole chart in memory as SVG or PNG first, then writes it through an AtomicFile.
 */
#include "reports/qt/ChartFile.h"

#include "platform/AtomicFile.h"
#include "reports/qt/ChartPainter.h"
#include "reports/qt/ChartScene.h"
#include "reports/qt/ChartSvg.h"

namespace zelta {

bool saveChart(const ChartScene& scene, const std::string& path)
{
    std::string bytes;
    if (isSvgPath(path)) {
        bytes = chartSvg(scene);
    } else {
        const QByteArray png = ChartPainter(scene).png();
        // Returning before the file is opened leaves whatever is at path untouched.
        if (png.isEmpty()) {
            return false;
        }
        bytes.assign(png.constData(), static_cast<size_t>(png.size()));
    }
    AtomicFile file;
    if (!file.open(path) || !file.write(bytes) || !file.commit()) {
        file.discard();
        return false;
    }
    return true;
}

} // namespace zelta
