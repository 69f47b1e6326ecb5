#pragma once

#include "platform/DialogRunner.h"

class CPrompter;

// The program's dialogs for the settings logic.
class CQtDialogRunner : public CDialogRunner
{
public:
    explicit CQtDialogRunner(CPrompter& prompter) : prompter(prompter) {}

    bool RunSettings(CConfDlgData& data) override;
    bool RunListEditor(const std::string& caption, std::vector<std::string>& list) override;
    bool RunShortcuts(int slot, CShortcutSlots& shortcuts) override;

private:
    CPrompter& prompter;
};
