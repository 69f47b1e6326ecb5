/*
 * Chooses the fallback by button set: Cancel where the box has one, otherwise No, and Ok for a
 * plain notice.
 */
#include "interaction/Prompter.h"

namespace zelta {

PromptAnswer leastChangeAnswer(PromptButtons buttons)
{
    switch (buttons) {
    case PromptButtons::YesNo:
    case PromptButtons::YesNoDefaultNo:
        return PromptAnswer::No;
    case PromptButtons::YesNoCancel:
        return PromptAnswer::Cancel;
    case PromptButtons::Ok:
        break;
    }
    return PromptAnswer::Ok;
}

} // namespace zelta
