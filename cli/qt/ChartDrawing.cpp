#include "cli/qt/ChartDrawing.h"

#include "platform/AtomicFile.h"
#include "platform/FileOps.h"
#include "reports/ChartData.h"
#include "reports/ChartPath.h"
#include "reports/qt/ChartPainter.h"
#include "reports/qt/ChartScene.h"
#include "reports/qt/ChartSvg.h"

#include <QGuiApplication>

#include <memory>

namespace zelta {

namespace {

// Qt's remarks about the desktop it runs without (no runtime folder from cron, no display) say
// nothing about the picture; its errors still go to standard error.
void quietRemarks(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        qt_message_output(type, context, message);
    }
}

// A PNG is drawn with fonts, which Qt offers only to a GUI application; without a display it runs
// on the offscreen platform.
std::unique_ptr<QGuiApplication> guiForPictures()
{
    if (QCoreApplication::instance() != nullptr) {
        return nullptr;
    }
    qInstallMessageHandler(quietRemarks);
    static int argc = 3;
    static char name[] = "zeltactl";
    static char platformOption[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {name, platformOption, platform, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

// As saveChart does it, but keeping the reason of a failed write for the message.
bool drawChartFile(const ChartData& data, const std::string& path, std::string& failure)
{
    const ChartScene scene = ChartScene::build(data);
    std::string bytes;
    if (isSvgPath(path)) {
        bytes = chartSvg(scene);
    } else {
        const std::unique_ptr<QGuiApplication> gui = guiForPictures();
        const QByteArray png = ChartPainter(scene).png();
        if (png.isEmpty()) {
            failure = "Не удалось записать файл " + path + ": рисунок не построен";
            return false;
        }
        bytes.assign(png.constData(), static_cast<size_t>(png.size()));
    }
    AtomicFile file;
    if (!file.open(path) || !file.write(bytes) || !file.commit()) {
        failure = "Не удалось записать файл " + path + ": " + fileErrorText(file.error());
        file.discard();
        return false;
    }
    return true;
}

} // namespace zelta
