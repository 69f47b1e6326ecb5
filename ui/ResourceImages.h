#pragma once

#include <QIcon>
#include <QPixmap>

// Bitmaps and icons of the program's resources by number. A number without a picture gives a
// null pixmap or an empty icon.
QPixmap ResourceBitmap(int id);
QIcon ResourceIcon(int id);
