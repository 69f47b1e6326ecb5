#pragma once

#include "resources/ResourceIds.h"

#include <QPixmap>

#include <array>

namespace zelta {

enum class IconShade
{
    Colour,
    Grey
};

// The shortcuts' pictures, which the settings know only by their index: in colour for a shortcut
// that can be used, grey for one that cannot.
class ShortcutIcons
{
public:
    ShortcutIcons();

    // A null pixmap for an index outside 0..shortcutIconCount - 1.
    QPixmap pixmap(int index, IconShade shade) const;

private:
    std::array<QPixmap, shortcutIconCount> m_colour;
    std::array<QPixmap, shortcutIconCount> m_grey;
};

} // namespace zelta
