/*
 * Records the box, runs the hook while it counts as open, then takes the next queued answer or
 * falls back.
 */
#include "tests/support/ScriptedPrompter.h"

namespace zelta {

PromptAnswer ScriptedPrompter::message(const std::string& text, PromptIcon icon, PromptButtons buttons)
{
    shown.push_back({text, icon, buttons});
    if (m_onShown) {
        m_onShown();
    }
    // Looked at only after the hook, so an answer queued by the hook can still serve this box.
    if (!m_answers.empty()) {
        const PromptAnswer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    ++unscripted;
    if (onUnscripted) {
        onUnscripted(shown.back());
    }
    return leastChangeAnswer(buttons);
}

} // namespace zelta
