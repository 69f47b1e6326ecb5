#include "app/Application.h"
#include "app/IdleLibrary.h"
#include "app/RussianTexts.h"
#include "reports/WorkbookMaker.h"
#include "sheets/BuildWorkbookMaker.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qtApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelta"));
    // Lets the desktop (Wayland in particular) match the window to the installed entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("zelta"));
    zelta::useRussianTexts(qtApplication);
    zelta::setWorkbookMaker(zelta::buildWorkbookMaker());
    zelta::IdleLibrary idleLibrary;
    zelta::ApplicationParts parts;
    parts.idle = &idleLibrary;
    zelta::Application application(parts);
    if (!application.start()) {
        return application.exitCode();
    }
    return QApplication::exec();
}
