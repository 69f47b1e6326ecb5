#pragma once

#include "interaction/Prompter.h"

#include <deque>
#include <functional>
#include <vector>

namespace zelta {

// Test double: records every message and answers from a script. With the script used up it
// gives the answer that changes least, as a box closed without a button does, and counts the
// message as unscripted.
class ScriptedPrompter : public Prompter
{
public:
    struct Shown
    {
        std::string text;
        PromptIcon icon;
        PromptButtons buttons;
    };

    PromptAnswer message(const std::string& text, PromptIcon icon, PromptButtons buttons) override;

    void answer(PromptAnswer answer) { m_answers.push_back(answer); }
    // Runs while the box would be open, before the answer is given (timers firing inside the box).
    void whileShown(std::function<void()> action) { m_onShown = std::move(action); }

    std::vector<Shown> shown;
    int unscripted = 0;
    // Told of every unscripted message of any instance; the widget tests fail the running test there.
    static inline std::function<void(const Shown&)> onUnscripted;

private:
    std::deque<PromptAnswer> m_answers;
    std::function<void()> m_onShown;
};

} // namespace zelta
