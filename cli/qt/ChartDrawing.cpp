#include "cli/qt/ChartDrawing.h"

#include "platform/AtomicFile.h"
#include "platform/FileOps.h"
#include "reports/ChartData.h"
#include "reports/ChartPainter.h"
#include "reports/ChartPath.h"
#include "reports/ChartScene.h"
#include "reports/ChartSvg.h"

#include <QGuiApplication>

#include <memory>

namespace {

// Qt's remarks about the desktop it runs without (no runtime folder from cron, no display) say
// nothing about the picture; its errors still go to standard error.
void QuietRemarks(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        qt_message_output(type, context, message);
    }
}

// A PNG is drawn with fonts, which Qt offers only to a GUI application; without a display it runs
// on the offscreen platform.
std::unique_ptr<QGuiApplication> GuiForPictures()
{
    if (QCoreApplication::instance() != nullptr) {
        return nullptr;
    }
    qInstallMessageHandler(QuietRemarks);
    static int argc = 3;
    static char name[] = "zeltactl";
    static char platformOption[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {name, platformOption, platform, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

// As SaveChart does it, but keeping the reason of a failed write for the message.
bool DrawChartFile(const CChartData& data, const std::string& path, std::string& failure)
{
    const CChartScene scene = CChartScene::Build(data);
    std::string bytes;
    if (IsSvgPath(path)) {
        bytes = ChartSvg(scene);
    } else {
        const std::unique_ptr<QGuiApplication> gui = GuiForPictures();
        const QByteArray png = CChartPainter(scene).Png();
        if (png.isEmpty()) {
            failure = "Не удалось записать файл " + path + ": рисунок не построен";
            return false;
        }
        bytes.assign(png.constData(), static_cast<size_t>(png.size()));
    }
    CAtomicFile file;
    if (!file.Open(path) || !file.Write(bytes) || !file.Commit()) {
        failure = "Не удалось записать файл " + path + ": " + FileErrorText(file.Error());
        file.Discard();
        return false;
    }
    return true;
}
