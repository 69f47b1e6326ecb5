#pragma once

#include <string>

namespace zelta {

// The dialog that shows a long, multi-line message (for example the refused lines of a protocol)
// in a scrollable box. text is 8-bit program text with CR LF line breaks.
class TextMessageView
{
public:
    virtual ~TextMessageView() = default;
    virtual void show(const std::string& caption, const std::string& text) = 0;
};

} // namespace zelta
