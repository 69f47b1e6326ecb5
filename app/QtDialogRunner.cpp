#include "app/QtDialogRunner.h"

#include "editor/ProtoDlg.h"
#include "mainwnd/EditShortcutsDlg.h"
#include "reports/ProtoRptDlg.h"
#include "settings/qt/ConfDlg.h"
#include "settings/qt/OneStrDictDlg.h"

bool CQtDialogRunner::RunSettings(CConfDlgData& data)
{
    return CConfDlg::Run(data, prompter, fileDialogs);
}

bool CQtDialogRunner::RunListEditor(const std::string& caption, std::vector<std::string>& list)
{
    return COneStrDictDlg::Run(caption, list, prompter);
}

bool CQtDialogRunner::RunShortcuts(int slot, CShortcutSlots& shortcuts)
{
    return CEditShortcutsDlg::Run(slot, shortcuts, settings, prompter);
}

bool CQtDialogRunner::RunReportDialog(CReportDlgData& data)
{
    return CProtoRptDlg::Run(data, fileDialogs);
}

bool CQtDialogRunner::RunProtocolEditor(CProtoEditData& data)
{
    return CProtoDlg::Run(data, prompter);
}
