#pragma once

#include "settings/ConfDlgData.h"
#include "settings/qt/StoredTextField.h"

#include <QDialog>

#include <string>

class CFileDialogs;
class CPrompter;
class QCheckBox;
class QLineEdit;
class QPushButton;

// The settings dialog: the three file paths, the user name and the time-outs. The caller puts the
// values to show into `fields` before the run (switches and minutes already as shown, see
// CConfDlgData) and takes them back after OK. Each control is named after the member that holds
// it; a switch's two are named after their row ("noTaskOn", "noTaskMinutes").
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
    // A time-out: its switch and the minutes the switch enables.
    struct SwitchRow
    {
        QCheckBox* on;
        QLineEdit* minutes;
    };

    // save false: fields into controls. save true: controls into fields, in the order of the
    // controls, stopping at the first refused minute field (its message shown, focus on it).
    bool DoDataExchange(bool save);
    bool ExchangeMinutes(bool save, QLineEdit* edit, int& minutes, int low, int high);
    static void ExchangeCheck(bool save, QCheckBox* check, bool& on);
    bool ExchangeSwitch(bool save, const SwitchRow& row, bool& on, int& minutes);
    void Refuse(QLineEdit* edit, const std::string& message);

    void OnInitDialog();
    void UpdateEnabling(const SwitchRow& changed);
    void OnBrowse(CStoredTextField& field, std::string& value, const char* filter, const char* extension);
    bool ConfirmEmpty(const std::string& value, const char* question);

    CPrompter& prompter;
    CFileDialogs& fileDialogs;
    CStoredTextField projectsPathField;
    CStoredTextField tasksPathField;
    CStoredTextField protoPathField;
    CStoredTextField userNameField;
    QPushButton* projectsBrowseButton;
    QPushButton* tasksBrowseButton;
    QPushButton* protoBrowseButton;
    QLineEdit* statusMinutesEdit;
    SwitchRow noTask;
    SwitchRow inactive;
    SwitchRow inactiveExit;
    SwitchRow working;
    QCheckBox* firstLaunchProtoCheck;
    QPushButton* okButton;
    QPushButton* cancelButton;
};
