#pragma once

#include "platform/Prompter.h"

#include <deque>
#include <functional>
#include <vector>

// Test double: records every message and answers from a script. With the script used up it
// gives the answer that changes least, as a box closed without a button does, and counts the
// message as unscripted.
class CScriptedPrompter : public CPrompter
{
public:
    struct Shown
    {
        std::string text;
        PromptIcon icon;
        PromptButtons buttons;
    };

    PromptAnswer Message(const std::string& text, PromptIcon icon, PromptButtons buttons) override;

    void Answer(PromptAnswer answer) { answers.push_back(answer); }
    // Runs while the box would be open, before the answer is given (timers firing inside the box).
    void WhileShown(std::function<void()> action) { onShown = std::move(action); }

    std::vector<Shown> shown;
    int unscripted = 0;
    // Told of every unscripted message of any instance; the widget tests fail the running test there.
    static inline std::function<void(const Shown&)> onUnscripted;

private:
    std::deque<PromptAnswer> answers;
    std::function<void()> onShown;
};
