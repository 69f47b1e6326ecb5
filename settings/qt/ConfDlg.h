#pragma once

#include "settings/ConfDlgData.h"
#include "settings/qt/StoredTextField.h"

#include <QDialog>

#include <string>

class CFileDialogs;
class CPrompter;
class QLineEdit;

// The settings dialog: the three file paths, the user name and the time-outs. The caller puts the
// values to show into `fields` before the run (switches and minutes already as shown, see
// CConfDlgData) and takes them back after OK.
class CConfDlg : public QDialog
{
    Q_OBJECT

public:
    CConfDlg(CPrompter& prompter, CFileDialogs& fileDialogs, QWidget* parent = nullptr);

    // Runs the dialog over data. True when it ended with OK; data then holds what was confirmed,
    // otherwise it is left as it was.
    static bool Run(CConfDlgData& data, CPrompter& prompter, CFileDialogs& fileDialogs,
                    QWidget* parent = nullptr);

    // Fills the controls from `fields`, then runs modally.
    int exec() override;
    // OK: asks about empty paths and the user name, ends only when every field passes its check.
    void accept() override;

    CConfDlgData fields;

private:
    // save false: fields into controls. save true: controls into fields, in the order of the
    // controls, stopping at the first refused minute field (its message shown, focus on it).
    bool DoDataExchange(bool save);
    bool ExchangeMinutes(bool save, int editId, int& minutes, int low, int high);
    void ExchangeCheck(bool save, int checkId, bool& on);
    void Refuse(QLineEdit* edit, const std::string& message);

    void OnInitDialog();
    void UpdateEnabling(int checkId);
    void OnBrowse(int browseId);
    bool ConfirmEmpty(const std::string& value, const char* question);

    bool IsChecked(int checkId) const;
    void Enable(int controlId, bool enabled);

    CPrompter& prompter;
    CFileDialogs& fileDialogs;
    CStoredTextField projectsPathField;
    CStoredTextField tasksPathField;
    CStoredTextField protoPathField;
    CStoredTextField userNameField;
};
