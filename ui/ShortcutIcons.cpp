/*
 * Loads both shades of each shortcut picture once, at construction, and then serves them by index.
 */
#include "ui/ShortcutIcons.h"

#include "ui/ResourceImages.h"

namespace zelta {

ShortcutIcons::ShortcutIcons()
{
    for (int i = 0; i < shortcutIconCount; ++i) {
        m_colour[static_cast<size_t>(i)] = resourceBitmap(colourIconBitmaps[i]);
        m_grey[static_cast<size_t>(i)] = resourceBitmap(greyIconBitmaps[i]);
    }
}

QPixmap ShortcutIcons::pixmap(int index, IconShade shade) const
{
    // Checked first, because operator[] of std::array does no range check of its own.
    if (index < 0 || index >= shortcutIconCount) {
        return QPixmap();
    }
    return (shade == IconShade::Colour ? m_colour : m_grey)[static_cast<size_t>(index)];
}

} // namespace zelta
