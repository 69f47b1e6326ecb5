#include "app/Application.h"
#include "app/IdleLibrary.h"
#include "app/RussianTexts.h"
#include "reports/WorkbookMaker.h"
#include "sheets/BuildWorkbookMaker.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelta"));
    // Lets the desktop (Wayland in particular) match the window to the installed entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("zelta"));
    useRussianTexts(application);
    setWorkbookMaker(buildWorkbookMaker());
    IdleLibrary idleLibrary;
    ApplicationParts parts;
    parts.idle = &idleLibrary;
    Application theApp(parts);
    theApp.initInstance();
    return 0;
}
