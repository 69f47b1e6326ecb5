#pragma once

#include <string>

namespace zelta {

// The few operations the dictionary code needs from a drop-down list. Texts are the 8-bit bytes
// as stored; a widget adapter decodes them only for display.
class ListControl
{
public:
    virtual ~ListControl() = default;
    virtual void removeAll() = 0;
    virtual void append(const std::string& text) = 0;
    virtual int count() const = 0;
    virtual std::string text(int index) const = 0;
    // -1 clears the selection.
    virtual void select(int index) = 0;
    // -1 when nothing is selected.
    virtual int selected() const = 0;
};

} // namespace zelta
