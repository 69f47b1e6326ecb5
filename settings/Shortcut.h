#pragma once

#include <array>
#include <string>

namespace zelta {

// One shortcut slot: a project, a task and the index of its icon (0..19, -1 for none).
struct Shortcut
{
    std::string project;
    std::string task;
    int icon = -1;
};

constexpr int shortcutCount = 7;
using ShortcutSlots = std::array<Shortcut, shortcutCount>;

} // namespace zelta
