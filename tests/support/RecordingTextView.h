#pragma once

#include "interaction/TextMessageView.h"

#include <string>
#include <utility>
#include <vector>

namespace zelta {

// Keeps every caption and text the text message dialog would show.
class RecordingTextView : public TextMessageView
{
public:
    void show(const std::string& caption, const std::string& text) override
    {
        shown.push_back({caption, text});
    }

    std::vector<std::pair<std::string, std::string>> shown;
};

} // namespace zelta
