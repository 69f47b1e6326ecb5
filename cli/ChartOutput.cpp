#include "cli/ChartOutput.h"

#include "reports/ChartData.h"
#include "reports/ChartFile.h"
#include "reports/ChartScene.h"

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

bool WriteChartFile(const CChartData& data, const std::string& path, std::string& failure)
{
    const std::unique_ptr<QGuiApplication> gui = IsSvgPath(path) ? nullptr : GuiForPictures();
    if (!SaveChart(CChartScene::Build(data), path)) {
        failure = "Не удалось записать файл " + path;
        return false;
    }
    return true;
}
