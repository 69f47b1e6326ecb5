#pragma once

#include "interaction/TextMessageView.h"

namespace zelta {

// Shows the long messages in the text message dialog.
class TextMessageWindow : public TextMessageView
{
public:
    void show(const std::string& caption, const std::string& text) override;
};

} // namespace zelta
