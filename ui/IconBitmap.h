#pragma once

#include <QPixmap>

// One shortcut icon picture as the application hands it out (colour or grey variant). The logic
// only passes pointers to it around; widgets show the pixmap.
struct CIconBitmap
{
    QPixmap pixmap;
};
