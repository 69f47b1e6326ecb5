#pragma once

#include "platform/TextMessageView.h"

// Shows the long messages in the text message dialog.
class CTextMessageWindow : public CTextMessageView
{
public:
    void Show(const std::string& caption, const std::string& text) override;
};
