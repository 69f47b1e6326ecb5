#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace zelta {

// Bitmaps and icons of the program's resources by number. A number without a picture gives a
// null pixmap or an empty icon.
QPixmap resourceBitmap(int id);
QIcon resourceIcon(int id);

// The colour the web frames paint where they are see-through.
constexpr QColor webFrameTransparent{0xFF, 0x00, 0x00};

} // namespace zelta
