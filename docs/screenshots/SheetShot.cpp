// Renders a semicolon-separated file as a spreadsheet page into a PNG picture:
//     zelta_sheetshot INPUT.csv OUTPUT.png [SHEET-NAME]
// The sheet name defaults to the input's name without its extension.
#include "docs/screenshots/SheetView.h"

#include <QApplication>
#include <QFileInfo>
#include <QPixmap>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 3 || args.size() > 4) {
        std::fputs("usage: zelta_sheetshot INPUT.csv OUTPUT.png [SHEET-NAME]\n", stderr);
        return 64;
    }
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 10));

    SheetView view;
    QString error;
    if (!view.load(args[1], error)) {
        std::fprintf(stderr, "zelta_sheetshot: %s\n", qPrintable(error));
        return 2;
    }
    view.setSheetName(args.size() > 3 ? args[3] : QFileInfo(args[1]).completeBaseName());
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.show();
    QApplication::processEvents();
    if (!view.grab().save(args[2], "PNG")) {
        std::fprintf(stderr, "zelta_sheetshot: cannot write %s\n", qPrintable(args[2]));
        return 2;
    }
    return 0;
}
