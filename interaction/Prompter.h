#pragma once

#include <string>

namespace zelta {

enum class PromptIcon
{
    None,
    Error,
    Warning,
    Question,
    Information
};
enum class PromptButtons
{
    Ok,
    YesNo,
    // Yes and No where Yes would lose something: No is the default button.
    YesNoDefaultNo,
    YesNoCancel
};
enum class PromptAnswer
{
    Ok,
    Yes,
    No,
    Cancel
};

// The answer that changes least, for a box closed without a button or left unanswered by a test:
// Ok, No or Cancel.
PromptAnswer leastChangeAnswer(PromptButtons buttons);

// Every message box of the program goes through this, so tests can read the exact text and icon
// and answer in advance.
class Prompter
{
public:
    virtual ~Prompter() = default;
    // text is 8-bit program text (UTF-8 on Linux) and may hold CR LF line breaks.
    virtual PromptAnswer message(const std::string& text, PromptIcon icon,
                                 PromptButtons buttons = PromptButtons::Ok) = 0;
};

} // namespace zelta
