#include "app/IdleLibrary.h"
#include "app/RussianTexts.h"
#include "app/TrackerApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelta"));
    // Lets the desktop (Wayland in particular) match the window to the installed entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("zelta"));
    UseRussianTexts(application);
    CIdleLibrary idleLibrary;
    CAppParts parts;
    parts.idle = &idleLibrary;
    CTrackerApp theApp(parts);
    theApp.InitInstance();
    return 0;
}
