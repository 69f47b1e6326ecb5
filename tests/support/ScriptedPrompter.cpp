#include "tests/support/ScriptedPrompter.h"

PromptAnswer CScriptedPrompter::Message(const std::string& text, PromptIcon icon, PromptButtons buttons)
{
    shown.push_back({text, icon, buttons});
    if (onShown) {
        onShown();
    }
    if (!answers.empty()) {
        const PromptAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    ++unscripted;
    if (onUnscripted) {
        onUnscripted(shown.back());
    }
    return LeastChangeAnswer(buttons);
}
