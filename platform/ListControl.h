#pragma once

#include <string>

// The few operations the dictionary code needs from a drop-down list. Texts are the 8-bit bytes
// as stored; a widget adapter decodes them only for display.
class CListControl
{
public:
    virtual ~CListControl() = default;
    virtual void RemoveAll() = 0;
    virtual void Append(const std::string& text) = 0;
    virtual int Count() const = 0;
    virtual std::string Text(int index) const = 0;
    // -1 clears the selection.
    virtual void Select(int index) = 0;
    // -1 when nothing is selected.
    virtual int Selected() const = 0;
};
