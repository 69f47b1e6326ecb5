#include "interaction/Prompter.h"

#include <gtest/gtest.h>

namespace zelta {

// A box closed without a button, and a test's box left unanswered, change the least they can.
TEST(PrompterTest, LeastChangeAnswerPerButtons)
{
    const struct
    {
        PromptButtons buttons;
        PromptAnswer answer;
    } cases[] = {{PromptButtons::Ok, PromptAnswer::Ok},
                 {PromptButtons::YesNo, PromptAnswer::No},
                 {PromptButtons::YesNoDefaultNo, PromptAnswer::No},
                 {PromptButtons::YesNoCancel, PromptAnswer::Cancel}};
    for (const auto& c : cases) {
        EXPECT_EQ(leastChangeAnswer(c.buttons), c.answer) << static_cast<int>(c.buttons);
    }
}

} // namespace zelta
