#pragma once

#include <QPoint>

namespace zelta {

// Window positions as the desktop counts them. Qt places windows in device-independent pixels,
// which differ from the screen's own when a scale factor is in force (QT_SCALE_FACTOR=1.5 puts a
// window moved to 300,250 at 450,375 on the screen). Stored positions are screen pixels, so they
// mean the same place whatever scaling the next start runs with.
QPoint toScreenPixels(QPoint logical);
QPoint fromScreenPixels(QPoint pixels);

} // namespace zelta
