#include "ui/ShortcutIcons.h"

#include "ui/ResourceImages.h"

namespace zelta {

ShortcutIcons::ShortcutIcons()
{
    for (int i = 0; i < SHORTCUT_ICON_COUNT; ++i) {
        m_colour[static_cast<size_t>(i)] = resourceBitmap(COLOUR_ICON_BITMAPS[i]);
        m_grey[static_cast<size_t>(i)] = resourceBitmap(GREY_ICON_BITMAPS[i]);
    }
}

QPixmap ShortcutIcons::pixmap(int index, IconShade shade) const
{
    if (index < 0 || index >= SHORTCUT_ICON_COUNT) {
        return QPixmap();
    }
    return (shade == IconShade::Colour ? m_colour : m_grey)[static_cast<size_t>(index)];
}

} // namespace zelta
