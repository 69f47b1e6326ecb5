#pragma once

#include "platform/DialogRunner.h"
#include "platform/FileDialogs.h"
#include "settings/qt/ConfDlg.h"
#include "settings/qt/OneStrDictDlg.h"

#include <optional>
#include <vector>

// Answers every open dialog with the next scripted path (nullopt: the user cancels) and keeps
// what each one was asked.
class CFakeFileDialogs : public CFileDialogs
{
public:
    bool OpenFile(const Request& request, std::string& path) override
    {
        opened.push_back(request);
        if (answers.empty() || !answers.front()) {
            if (!answers.empty()) {
                answers.erase(answers.begin());
            }
            return false;
        }
        path = *answers.front();
        answers.erase(answers.begin());
        return true;
    }
    bool SaveFile(const Request&, std::string&) override { return false; }

    std::vector<std::optional<std::string>> answers;
    std::vector<Request> opened;
};

// The widget dialogs behind the interface the settings logic runs them through.
class CWidgetDialogRunner : public CDialogRunner
{
public:
    CWidgetDialogRunner(CPrompter& prompter, CFileDialogs& fileDialogs)
        : prompter(prompter), fileDialogs(fileDialogs)
    {
    }

    bool RunSettings(CConfDlgData& data) override { return CConfDlg::Run(data, prompter, fileDialogs); }
    bool RunListEditor(const std::string& caption, std::vector<std::string>& list) override
    {
        return COneStrDictDlg::Run(caption, list, prompter);
    }
    // The settings never open these.
    bool RunShortcuts(int, CShortcutSlots&) override { return false; }
    bool RunReportDialog(CReportDlgData&) override { return false; }
    bool RunProtocolEditor(CProtoEditData&) override { return false; }

private:
    CPrompter& prompter;
    CFileDialogs& fileDialogs;
};
