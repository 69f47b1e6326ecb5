/*
 * Shows one fixed information message through the prompter passed in.
 */
#include "mainwnd/PendingFeature.h"

#include "platform/Prompter.h"

void ShowPendingFeature(CPrompter& prompter)
{
    prompter.Message("Эта функция пока недоступна.", PromptIcon::Information);
}
