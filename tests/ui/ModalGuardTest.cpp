/*
 * Provokes each failure that ModalGuard and the scripted doubles should report, and catches it
 * with EXPECT_NONFATAL_FAILURE, which passes only if its statement yields exactly one non-fatal
 * failure containing the given text. The dialogs run through a real exec(), so a returned result
 * also shows that the guard closed the window.
 */
#include "tests/support/ScriptedDialogRunner.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/ui/QtEnvironment.h"

#include <QDialog>
#include <gtest/gtest-spi.h>

namespace zelta {

// The guard's own failures, caught here so that these tests pass when the guard works.

TEST(ModalGuard, AnUnscriptedModalWindowFailsByNameAndIsClosed)
{
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Незваное окно"));
    // Neither Rejected (0) nor Accepted (1), so the final check can't pass unless exec() stored
    // its result.
    int result = -1;
    EXPECT_NONFATAL_FAILURE(result = dialog.exec(), "did not script: \"Незваное окно\" (QDialog)");
    EXPECT_EQ(result, QDialog::Rejected);
}

TEST(ModalGuard, AnActionThatThrowsFailsItsTestAndClosesTheWindow)
{
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Окно"));
    // The dialog has no child of that name, so control throws inside the event loop; the guard
    // catches it and rejects the dialog.
    whenModalShown([](QWidget* window) { control<QLineEdit>(window, "misspelled"); });
    int result = -1;
    EXPECT_NONFATAL_FAILURE(result = dialog.exec(),
                            "the action on \"Окно\" threw: no QLineEdit named misspelled");
    EXPECT_EQ(result, QDialog::Rejected);
}

TEST(ModalGuard, AScriptedWindowThatNeverOpensFails)
{
    whenModalShown([](QWidget*) {});
    // Called by hand because the real end of the test comes too late to catch its failure. It also
    // empties the queue, so that real end finds nothing left to report.
    EXPECT_NONFATAL_FAILURE(
        ModalGuard::current()->OnTestEnd(*testing::UnitTest::GetInstance()->current_test_info()),
        "1 scripted modal window(s) never opened");
}

TEST(ModalGuard, UnscriptedMessagesAndDialogsOfTheDoublesFail)
{
    ScriptedPrompter prompter;
    EXPECT_NONFATAL_FAILURE(prompter.message("Удалить?", PromptIcon::Question, PromptButtons::YesNo),
                            "did not script: \"Удалить?\"");
    // With an answer queued, the same message must return it and add no failure.
    prompter.answer(PromptAnswer::Yes);
    EXPECT_EQ(prompter.message("Удалить?", PromptIcon::Question, PromptButtons::YesNo), PromptAnswer::Yes);

    ScriptedDialogRunner dialogs;
    SettingsDialogData data;
    EXPECT_NONFATAL_FAILURE(dialogs.runSettings(data), "the settings dialog opened without a scripted step");
}

} // namespace zelta
