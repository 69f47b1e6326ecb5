#include "app/QtDialogRunner.h"

#include "mainwnd/PendingFeature.h"

// The three dialogs are not part of this build yet; each run says so and counts as cancelled.

bool CQtDialogRunner::RunSettings(CConfDlgData&)
{
    ShowPendingFeature(prompter);
    return false;
}

bool CQtDialogRunner::RunListEditor(const std::string&, std::vector<std::string>&)
{
    ShowPendingFeature(prompter);
    return false;
}

bool CQtDialogRunner::RunShortcuts(int, CShortcutSlots&)
{
    ShowPendingFeature(prompter);
    return false;
}
